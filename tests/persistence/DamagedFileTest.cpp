// Files that are not a record the game can hold: each is logged, deleted and nothing of it applied.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "../nrbf/Stream.h"
#include "SaveFixture.h"
#include "menus/OptionsMenu.h"
#include "persistence/SaveDataType.h"
#include "persistence/SaveDataTypeOptions.h"
#include "persistence/SaveDataTypePlayer.h"
#include "persistence/SaveSystem.h"
#include "platform/nrbf/Writer.h"
#include "time/DayClock.h"
#include "time/EmotionHUDObj.h"

namespace dw::test {
namespace {
namespace fs = std::filesystem;

// Puts damaged, borderline and unreadable files where the three SaveSystem loaders look for them,
// then checks the log, the file and the live game state. Cases builds its bytes by hand through
// Stream where the structure is wrong, and mostly through the real Writer where only the content
// is. The hud and the OptionsMenu switches are shared by all loads, so each test sets known values
// first and compares them afterwards. A file that was read but refused must go, while one that
// could not be read must stay.
enum class File { Level, Player, Options };

struct DamagedCase {
  std::string name;
  File file;
  std::vector<uint8_t> bytes;
  std::string reason;  // part of the logged reason
};

// Opens object 1 of class SaveDataType and stops before its values, so the caller appends the four
// members next, in the order named here. The closing 2 is a library id, which needs Library(2)
// earlier in the stream. moodType is a single byte giving the declared type of emotionLevel: the
// default fits a value written with I32, and 9 declares an Int64.
Stream LevelCls(const std::string& moodType = "\x08") {
  return Stream()
      .U8(5)
      .I32(1)
      .Lps("SaveDataType")
      .I32(4)
      .Lps("sceneName")
      .Lps("calenderDayNum")
      .Lps("emotionLevel")
      .Lps("objIsActiveList")
      .U8s({1, 0, 0, 7, 8, static_cast<uint8_t>(moodType[0]), 1})
      .I32(2);
}

// Written by the real Writer, so the stream is well formed and only its numbers can be refused.
// The five flags are all false, unlike those the tests set beforehand, so a list applied by
// mistake would show.
std::vector<uint8_t> LevelBytes(int day, int mood) {
  return nrbf::Writer::Write(SaveDataType{"house", day, mood, {false, false, false, false, false}}.ToRecord());
}
std::vector<uint8_t> PlayerBytes(int day, int mood, int progress) {
  return nrbf::Writer::Write(SaveDataTypePlayer{day, mood, progress}.ToRecord());
}

std::vector<DamagedCase> Cases() {
  std::vector<DamagedCase> cases;
  // Cut at every record boundary of a valid level file.
  Stream pieces[] = {Stream().Header(), Stream().Library(2, "dogweek"),
                     LevelCls(),        Stream().String(3, "house"),
                     Stream().I32(2),   Stream().I32(61),
                     Stream().Ref(4),   Stream().BoolArray(4, {0, 0, 0, 0, 0})};
  Stream whole;
  // whole keeps growing, so each case is the previous one plus a piece: 17 bytes for the header
  // alone, then 30 with the library. The end record is never added, so even the last case, which
  // has every value, is still truncated.
  for (auto& p : pieces) {
    whole.Append(p);
    cases.push_back(
        {"level cut after " + std::to_string(whole.bytes.size()) + " bytes", File::Level, whole.bytes, "truncated"});
  }
  // Each call returns its own copy of a stream that is ready for the four member values, so no
  // case sees bytes appended by another.
  auto start = [] { return Stream().Header().Library(2).Append(LevelCls()); };
  cases.push_back({"player record in the level file", File::Level, PlayerBytes(1, 50, 0),
                   "class SaveDataTypePlayer is not SaveDataType"});
  // The two I32 calls with 61 and 0 are the low and high halves of one Int64 of 61. The stream
  // stays in step with its declared types, so the refusal comes from the member's type and not
  // from a parse error.
  cases.push_back({"mood stored as Int64", File::Level,
                   Stream()
                       .Header()
                       .Library(2)
                       .Append(LevelCls("\x09"))
                       .String(3, "h")
                       .I32(2)
                       .I32(61)
                       .I32(0)
                       .Ref(4)
                       .BoolArray(4, {})
                       .End()
                       .bytes,
                   "members missing or of the wrong type"});
  // A complete stream with its end record, but the class declares sceneName alone, so it parses
  // and then fails the check on members.
  cases.push_back({"member missing", File::Level,
                   Stream()
                       .Header()
                       .Library(2)
                       .U8(5)
                       .I32(1)
                       .Lps("SaveDataType")
                       .I32(1)
                       .Lps("sceneName")
                       .U8(1)
                       .I32(2)
                       .String(3, "h")
                       .End()
                       .bytes,
                   "members missing or of the wrong type"});
  // The five length bytes decode to 2147483647, seven bits at a time, while only five characters
  // follow. The length has to be compared with the bytes left.
  cases.push_back({"huge string length", File::Level,
                   start().U8(6).I32(3).U8s({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).Raw("house").bytes,
                   "truncated string value"});
  // The string takes id 4, which the array then claims as well.
  cases.push_back({"duplicate id", File::Level,
                   start().String(4, "house").I32(2).I32(61).Ref(4).BoolArray(4, {}).End().bytes,
                   "duplicate object id 4"});
  // Nothing in the stream defines object 9, which can only be known once the end record is
  // reached.
  cases.push_back({"dangling reference", File::Level, start().String(3, "house").I32(2).I32(61).Ref(9).End().bytes,
                   "missing object 9"});
  // A null record stands where the reference to the list belongs. The reader accepts it as a
  // value, so the list itself has to be checked.
  cases.push_back({"null list", File::Level, start().String(3, "house").I32(2).I32(61).U8(10).End().bytes,
                   "objIsActiveList is null"});
  cases.push_back({"not a stream at all", File::Level, {'h', 'e', 'l', 'l', 'o'}, "not a serialization header"});
  // One byte over the limit. The expected reason is the size, although the zeros would not make a
  // save record either.
  cases.push_back({"larger than any save file", File::Level, std::vector<uint8_t>(SaveSystem::kMaxFileBytes + 1, 0),
                   "larger than any save file"});
  // Well-formed records with one number just outside its range, so only the range check can refuse
  // them.
  cases.push_back({"level day before Monday", File::Level, LevelBytes(-1, 50), "calendar day -1 outside 0..5"});
  cases.push_back({"level day after Saturday", File::Level, LevelBytes(6, 50), "calendar day 6 outside 0..5"});
  cases.push_back({"level mood below 0", File::Level, LevelBytes(2, -1), "mood -1 outside 0..100"});
  cases.push_back({"level mood above 100", File::Level, LevelBytes(2, 101), "mood 101 outside 0..100"});

  cases.push_back({"player day after Saturday", File::Player, PlayerBytes(6, 50, 1), "calendar day 6 outside 0..5"});
  cases.push_back({"player mood above 100", File::Player, PlayerBytes(1, 101, 1), "mood 101 outside 0..100"});
  // The lowest Int32 instead of -1; the expected reason leaves out the number.
  cases.push_back({"player mood below 0", File::Player, PlayerBytes(1, INT32_MIN, 1), "outside 0..100"});
  cases.push_back({"options record in the player file", File::Player,
                   nrbf::Writer::Write(SaveDataTypeOptions{true, true}.ToRecord()),
                   "class SaveDataTypeOptions is not SaveDataTypePlayer"});
  auto player = PlayerBytes(1, 50, 1);
  // Only the last byte is missing, so the values are all there and the absent end of the message
  // is the sole damage.
  cases.push_back({"player cut before its end", File::Player, {player.begin(), player.end() - 1}, "truncated"});

  nrbf::ClassRecord intOptions("SaveDataTypeOptions");
  // The class name and the other switch are right, which leaves the Int32 member as the only cause
  // for refusal.
  intOptions.AddInt32("sfxVolumeOn", 1).AddBoolean("musicVolumeOn", true);
  cases.push_back({"switch stored as Int32", File::Options, nrbf::Writer::Write(intOptions),
                   "members missing or of the wrong type"});
  cases.push_back({"level record in the options file", File::Options, LevelBytes(1, 50),
                   "class SaveDataType is not SaveDataTypeOptions"});
  auto options = nrbf::Writer::Write(SaveDataTypeOptions{false, false}.ToRecord());
  cases.push_back({"options with junk after the end", File::Options,
                   [&] {
                     auto b = options;
                     b.push_back(0);
                     return b;
                   }(),
                   "after the message end"});
  return cases;
}

class DamagedFileTest : public SaveFixture {};

TEST_F(DamagedFileTest, IsLoggedDeletedAndNotApplied) {
  for (auto& c : Cases()) {
    // Set again for every case. Day 3 and mood 44 occur in none of the damaged files, so either
    // one changing means something was applied.
    SetFlags({true, false, false, true, true});
    hud->dayClock->calenderDayNum = 3;
    hud->emotionObj->emotionNumber = 44;
    hud->playerProgress = 1;
    OptionsMenu::sfxVolumeOn = true;
    OptionsMenu::musicVolumeOn = true;
    // The parts of the three expected log lines that differ by file. The level and options loaders
    // share the " LoadData path " text, although their damage lines carry different operation
    // names.
    std::string path, op, exists, deleting = " Deleting...";
    void (*load)() = nullptr;
    switch (c.file) {
      case File::Level:
        path = LevelPath(), op = "LoadData", exists = " LoadData path ", load = SaveSystem::LoadDataCurrentLevel;
        break;
      case File::Player:
        path = SaveSystem::PlayerFilePath(), op = "LoadDataPlayer", exists = " LoadDataPlayer path ";
        load = SaveSystem::LoadDataPlayer;
        break;
      case File::Options:
        path = SaveSystem::OptionsFilePath(), op = "LoadDataOptions", exists = " LoadData path ";
        load = SaveSystem::LoadDataOptions, deleting = " Deleting Options...";
        break;
    }
    WriteFile(path, c.bytes);
    // Cleared just before the load, so the count of three below covers the loader's own lines.
    log->Clear();
    SaveSystem::restoreDayAndMood = true;  // so a damaged level file would have day and mood to apply
    load();
    const auto& lines = log->Lines();
    // Fatal, because the checks below index three lines; a wrong count ends the test without
    // trying the remaining cases.
    ASSERT_EQ(lines.size(), 3u) << c.name;
    EXPECT_EQ(lines[0], exists + path + " exists True") << c.name;
    std::string damaged = " " + op + " damaged file " + path + ": ";
    // The start of the line must match exactly, while the reason may appear anywhere in it,
    // because the cases give only part of the text.
    EXPECT_EQ(lines[1].substr(0, damaged.size()), damaged) << c.name;
    EXPECT_NE(lines[1].find(c.reason), std::string::npos) << c.name << ": " << lines[1];
    EXPECT_EQ(lines[2], deleting) << c.name;
    EXPECT_FALSE(fs::exists(path)) << c.name;
    EXPECT_EQ(Flags(), (std::vector<bool>{true, false, false, true, true})) << c.name;
    EXPECT_EQ(hud->dayClock->calenderDayNum, 3) << c.name;
    EXPECT_EQ(hud->emotionObj->emotionNumber, 44) << c.name;
    EXPECT_EQ(hud->playerProgress, 1) << c.name;
    EXPECT_TRUE(OptionsMenu::sfxVolumeOn && OptionsMenu::musicVolumeOn) << c.name;
  }
}

// Both ends of each range are inclusive: days 0 and 5 and moods 0 and 100 must load, where one
// step further is refused above.
TEST_F(DamagedFileTest, TheEdgesOfTheRangesAreHeld) {
  struct Case {
    int day, mood;
  } cases[] = {{0, 0}, {5, 100}};
  for (auto& c : cases) {
    WriteFile(LevelPath(), LevelBytes(c.day, c.mood));
    SaveSystem::restoreDayAndMood = true;  // a continued game, where day and mood apply
    SaveSystem::LoadDataCurrentLevel();
    EXPECT_EQ(hud->dayClock->calenderDayNum, c.day);
    EXPECT_EQ(hud->emotionObj->emotionNumber, c.mood);
    // Day 2 is neither edge, so the day checked next must come from the player file and not from
    // the level load before it.
    hud->dayClock->calenderDayNum = 2;
    // Progress has no range of its own here: -7 must arrive unchanged.
    WriteFile(SaveSystem::PlayerFilePath(), PlayerBytes(c.day, c.mood, -7));
    SaveSystem::LoadDataPlayer();
    EXPECT_EQ(hud->dayClock->calenderDayNum, c.day);
    EXPECT_EQ(hud->emotionObj->emotionNumber, c.mood);
    EXPECT_EQ(hud->playerProgress, -7);
  }
}

// A good file the game cannot read may be a passing fault (a permission, a disk error): deleting
// it would destroy the player's progress. Each way makes the read fail for real; permissions do
// not stop root, so that way only runs for other users.
TEST_F(DamagedFileTest, UnreadableFileIsReportedAndKept) {
  enum class Way { NoPermission, FolderInItsPlace, InputOutputError };
  struct Target {
    File file;
    std::string op;
    void (*load)();
    std::vector<uint8_t> good;
  };
  // The good contents differ from the state set before each load (day 3, mood 44, progress 1,
  // switches on), so a read that succeeded after all would be noticed.
  const Target targets[] = {{File::Level, "LoadData", SaveSystem::LoadDataCurrentLevel, LevelBytes(1, 90)},
                            {File::Player, "LoadDataPlayer", SaveSystem::LoadDataPlayer, PlayerBytes(1, 90, 5)},
                            {File::Options, "LoadDataOptions", SaveSystem::LoadDataOptions,
                             nrbf::Writer::Write(SaveDataTypeOptions{false, false}.ToRecord())}};
  bool anyRan = false;
  for (Way way : {Way::NoPermission, Way::FolderInItsPlace, Way::InputOutputError}) {
    if (way == Way::NoPermission && ::geteuid() == 0) continue;
    // The input/output error relies on Linux's procfs, so this way is left out where the file does
    // not exist.
    if (way == Way::InputOutputError && !fs::exists("/proc/self/mem")) continue;
    for (const Target& t : targets) {
      std::string path = t.file == File::Level    ? LevelPath()
                         : t.file == File::Player ? SaveSystem::PlayerFilePath()
                                                  : SaveSystem::OptionsFilePath();
      SCOPED_TRACE(path + " way " + std::to_string(static_cast<int>(way)));
      // Clears whatever is at the path, be it file, folder or link; a link is removed without
      // touching its target.
      fs::remove_all(path);
      switch (way) {
        case Way::NoPermission:
          WriteFile(path, t.good);
          // Permissions go after the write, which needs them itself.
          fs::permissions(path, fs::perms::none);
          break;
        // A folder can exist and even be opened for reading on Linux, but reading bytes from it
        // fails.
        case Way::FolderInItsPlace: fs::create_directory(path); break;
        // Reading this file from offset 0 asks for memory at address 0, which is not mapped, so
        // the read itself fails after a successful open.
        case Way::InputOutputError: fs::create_symlink("/proc/self/mem", path); break;
      }
      SetFlags({true, false, false, true, true});
      hud->dayClock->calenderDayNum = 3;
      hud->emotionObj->emotionNumber = 44;
      hud->playerProgress = 1;
      OptionsMenu::sfxVolumeOn = OptionsMenu::musicVolumeOn = true;
      SaveSystem::restoreDayAndMood = true;
      log->Clear();
      t.load();
      std::string kept = " " + t.op + " cannot read " + path + ": ";
      bool reported = false;
      // Only the start and the end of the message are fixed, because the cause between them
      // depends on the way and the system. Other log lines are allowed.
      for (auto& l : log->Lines())
        if (l.rfind(kept, 0) == 0 && l.ends_with("; the file is kept")) reported = true;
      EXPECT_TRUE(reported) << ::testing::PrintToString(log->Lines());
      // symlink_status looks at the link itself, so this proves that the entry was kept and not
      // merely that its target exists.
      EXPECT_TRUE(fs::exists(fs::symlink_status(path))) << "the file must stay";
      EXPECT_EQ(Flags(), (std::vector<bool>{true, false, false, true, true}));
      EXPECT_EQ(hud->dayClock->calenderDayNum, 3);
      EXPECT_EQ(hud->emotionObj->emotionNumber, 44);
      EXPECT_EQ(hud->playerProgress, 1);
      EXPECT_TRUE(OptionsMenu::sfxVolumeOn && OptionsMenu::musicVolumeOn);
      if (way == Way::NoPermission) fs::permissions(path, fs::perms::owner_all);
      fs::remove_all(path);
      anyRan = true;
    }
  }
  if (!anyRan) GTEST_SKIP() << "no way to make a read fail here";
}

}  // namespace
}  // namespace dw::test
