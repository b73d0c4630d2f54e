// The save system's operations, their exact log lines and what they do to the live objects.
#include <gtest/gtest.h>

#include <filesystem>

#include "SaveFixture.h"
#include "menus/OptionsMenu.h"
#include "persistence/SaveDataType.h"
#include "persistence/SaveSystem.h"
#include "platform/Storage.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"
#include "time/DayClock.h"
#include "time/EmotionHUDObj.h"

namespace dw::test {
namespace {
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
// The parentheses matter: they give 29 equals signs, whereas braces would make a string of two
// characters.
const std::string kBanner(29, '=');

// Day and mood live in two components of the controller, so these helpers need both to be set; a
// test that drops the mood meter must not call Mood or SetDayAndMood afterwards.
class SaveSystemTest : public SaveFixture {
 protected:
  int Day() const { return hud->dayClock->calenderDayNum; }
  int Mood() const { return hud->emotionObj->emotionNumber; }
  void SetDayAndMood(int day, int mood) {
    hud->dayClock->calenderDayNum = day;
    hud->emotionObj->emotionNumber = mood;
  }
  std::string Player() const { return SaveSystem::PlayerFilePath(); }
  std::string Options() const { return SaveSystem::OptionsFilePath(); }
};

TEST_F(SaveSystemTest, FilesLiveInTheDataFolderUnderTheirFixedNames) {
  std::string data = (root / "data").string();
  EXPECT_EQ(SaveSystem::LevelFilePath(12), data + "/data_12.dat");
  EXPECT_EQ(Player(), data + "/data_player.dat");
  EXPECT_EQ(Options(), data + "/data_options.dat");
}

TEST_F(SaveSystemTest, FirstVisitWithoutAFileLeavesTheSceneAsAuthored) {
  SetDayAndMood(3, 40);
  SaveSystem::LoadDataCurrentLevel();
  // A missing level file ends the load after this one line, with no attempt at deletion, unlike
  // the player and options loads.
  EXPECT_EQ(log->Lines(), (Lines{" LoadData path " + LevelPath() + " exists False"}));
  // These are the flags of the scene file: Keys and Shelf are switched off there, and Book has no
  // entry of its own and so counts as on.
  EXPECT_EQ(Flags(), (std::vector<bool>{true, false, false, true, true}));
  EXPECT_EQ(Day(), 3);
  EXPECT_EQ(Mood(), 40);
}

TEST_F(SaveSystemTest, LevelFileStoresOwnFlagsAndRestoresThemWithDayAndMood) {
  // A level save goes on to write the player file as well, which is why the expected log ends with
  // the two SaveDataPlayer lines.
  SetDayAndMood(1, 55);
  SaveSystem::SaveDataCurrentLevel();
  // Book sits under the inactive Shelf and is stored by its own switch.
  EXPECT_EQ(log->Lines(),
            (Lines{" SaveData path " + LevelPath(), " save objs length 5", " saving active Vase 0_True",
                   " saving active Keys 1_False", " saving active Shelf 2_False", " saving active Book 3_True",
                   " saving active Ball 4_True", " scene Name house", kBanner + " SaveData complete",
                   " SaveDataPlayer path " + Player(), kBanner + " SaveDataPlayer complete"}));
  // The player file, which the main menu reads, holds the same day and mood.
  SetDayAndMood(4, 9);
  SaveSystem::LoadDataPlayer();
  EXPECT_EQ(Day(), 1);
  EXPECT_EQ(Mood(), 55);
  // The file is decoded here without the save system, since the load neither logs the scene name
  // nor hands it out.
  auto stored = nrbf::Reader::Read(ReadFile(LevelPath()));
  ASSERT_TRUE(stored) << stored.error;
  std::string why;
  auto record = SaveDataType::FromRecord(*stored.record, why);
  ASSERT_TRUE(record) << why;
  EXPECT_EQ(record->sceneName, "house");

  // Continuing from the main menu on a later day: the file written earlier puts day and mood back.
  SetFlags({false, true, true, false, false});
  // All five flags are now the opposite of the stored ones, and day and mood differ too, so each
  // expected value below has to come from the file.
  SetDayAndMood(3, 20);
  log->Clear();
  // Without this request the load would restore the flags only and leave day 3 and mood 20 in
  // place.
  SaveSystem::restoreDayAndMood = true;
  SaveSystem::LoadDataCurrentLevel();
  // One line per object stands between the length and the completion; the restored day and mood
  // are not logged.
  EXPECT_EQ(log->Lines(),
            (Lines{" LoadData path " + LevelPath() + " exists True", " data loaded length5",
                   " Turning on/off Vase 0_True", " Turning on/off Keys 1_False", " Turning on/off Shelf 2_False",
                   " Turning on/off Book 3_True", " Turning on/off Ball 4_True", kBanner + " LoadData complete"}));
  EXPECT_EQ(Flags(), (std::vector<bool>{true, false, false, true, true}));
  EXPECT_EQ(Day(), 1);
  EXPECT_EQ(Mood(), 55);
  EXPECT_FALSE(hud->saveObjList[3]->ActiveInHierarchy());  // restored, still under its inactive parent
}

// The level file holds day 0 and mood 70, while the live values are set to day 2 and mood 35
// before each load. Flags come from the file in every case; day and mood do so only when the menu
// asked for it.
TEST_F(SaveSystemTest, RestoreDuringPlayKeepsTheLiveDayAndMoodAndConsumesTheMenuRequest) {
  SetDayAndMood(0, 70);
  SaveSystem::SaveDataCurrentLevel();  // left on Monday
  SetFlags({false, true, true, false, false});

  struct Case {
    const char* name;
    bool fromMenu;
    int wantDay, wantMood;
  } cases[] = {
      {"back through a door on Wednesday", false, 2, 35},
      {"continued from the main menu", true, 0, 70},
      {"the next door after the menu load", false, 2, 35},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetDayAndMood(2, 35);
    // Set anew in each pass, so it is the last check of the loop, not the following case, that
    // shows the request was used up.
    SaveSystem::restoreDayAndMood = c.fromMenu;
    SaveSystem::LoadDataCurrentLevel();
    EXPECT_EQ(Flags(), (std::vector<bool>{true, false, false, true, true})) << "flags are restored either way";
    EXPECT_EQ(Day(), c.wantDay);
    EXPECT_EQ(Mood(), c.wantMood);
    EXPECT_FALSE(SaveSystem::restoreDayAndMood) << "one restore consumes the request";
  }
}

// A request that outlived this load would be honoured at a later door and replace the live day and
// mood with old ones.
TEST_F(SaveSystemTest, MenuRequestIsConsumedEvenWhenTheSceneHasNoFile) {
  SaveSystem::restoreDayAndMood = true;
  SaveSystem::LoadDataCurrentLevel();
  EXPECT_FALSE(SaveSystem::restoreDayAndMood);
}

// The number of flags applied is the smaller of the stored count and the object count. With
// {false, true} stored, Vase and Keys change while Shelf, Book and Ball keep false, true, true.
TEST_F(SaveSystemTest, StoredListsAreAppliedByPositionAsFarAsBothReach) {
  struct Case {
    const char* name;
    std::vector<bool> stored;
    std::vector<bool> expected;
  } cases[] = {
      {"shorter: trailing objects keep their flags", {false, true}, {false, true, false, true, true}},
      {"longer: surplus entries ignored",
       {false, true, true, false, false, true, true},
       {false, true, true, false, false}},
      {"empty", {}, {true, false, false, true, true}},
  };
  for (auto& c : cases) {
    // Back to the authored flags, because the shorter and the empty list leave objects untouched
    // and would otherwise show the previous case's result.
    SetFlags({true, false, false, true, true});
    // Built by hand so that the list can have a length which a save of five objects would not
    // produce.
    SaveDataType data{"house", 2, 61, c.stored};
    WriteFile(LevelPath(), nrbf::Writer::Write(data.ToRecord()));
    log->Clear();
    // Needed in every pass, since each load consumes it.
    SaveSystem::restoreDayAndMood = true;
    SaveSystem::LoadDataCurrentLevel();
    EXPECT_EQ(Flags(), c.expected) << c.name;
    // The logged length is the stored one: 7 for the longer list, though only 5 entries are
    // applied.
    EXPECT_TRUE(log->Contains(" data loaded length" + std::to_string(c.stored.size()))) << c.name;
    // Three lines are fixed (path, length, completion) and each applied flag adds one: 2 stored
    // give 5 lines, 7 stored give 8, none gives 3.
    EXPECT_EQ(log->Lines().size(), 3 + std::min<size_t>(c.stored.size(), 5)) << c.name;
    // Day and mood are restored even when the list of flags is empty.
    EXPECT_EQ(Day(), 2);
    EXPECT_EQ(Mood(), 61);
  }
}

TEST_F(SaveSystemTest, PlayerFileRoundTrip) {
  SetDayAndMood(4, 88);
  hud->playerProgress = 3;
  SaveSystem::SaveDataPlayer();
  EXPECT_EQ(log->Lines(), (Lines{" SaveDataPlayer path " + Player(), kBanner + " SaveDataPlayer complete"}));
  // Overwrites all three live values, so that the checks after the load can only pass with what
  // the file holds.
  SetDayAndMood(0, 70);
  hud->playerProgress = 0;
  log->Clear();
  SaveSystem::LoadDataPlayer();
  EXPECT_EQ(log->Lines(),
            (Lines{" LoadDataPlayer path " + Player() + " exists True", kBanner + " LoadDataPlayer complete"}));
  EXPECT_EQ(Day(), 4);
  EXPECT_EQ(Mood(), 88);
  EXPECT_EQ(hud->playerProgress, 3);
}

TEST_F(SaveSystemTest, OptionsFileRoundTrip) {
  OptionsMenu::sfxVolumeOn = false;
  OptionsMenu::musicVolumeOn = true;
  SaveSystem::SaveDataOptions();
  EXPECT_EQ(log->Lines(), (Lines{" SaveDataOptions path " + Options(), kBanner + " SaveDataOptions complete"}));
  // Both switches are turned to the opposite of what was saved, and since the two saved values
  // differ, a swap of the fields would show as well.
  OptionsMenu::sfxVolumeOn = true;
  OptionsMenu::musicVolumeOn = false;
  log->Clear();
  SaveSystem::LoadDataOptions();
  // The options load announces itself as LoadData, like the level load; only its path and its
  // completion line tell the two apart.
  EXPECT_EQ(log->Lines(),
            (Lines{" LoadData path " + Options() + " exists True", kBanner + " LoadDataOptions complete"}));
  EXPECT_FALSE(OptionsMenu::sfxVolumeOn);
  EXPECT_TRUE(OptionsMenu::musicVolumeOn);
}

// Loading options or player data without a file falls through to the matching delete, which logs
// its own line and finds nothing to remove.
TEST_F(SaveSystemTest, FreshInstallLogsEachMissingFileThenTheDeleteFindsNothing) {
  OptionsMenu::sfxVolumeOn = false;
  SaveSystem::LoadDataOptions();
  SaveSystem::LoadDataPlayer();
  EXPECT_EQ(log->Lines(), (Lines{" LoadData path " + Options() + " exists False",
                                 " DeleteDataOptions path " + Options() + " exists False",
                                 " LoadDataPlayer path " + Player() + " exists False",
                                 " DeleteDataPlayer path " + Player() + " exists False"}));
  // The missing options file leaves the live switch as it was, off, instead of turning it back on.
  EXPECT_FALSE(OptionsMenu::sfxVolumeOn);
  EXPECT_EQ(Mood(), 70);
}

// An empty file exists but holds no record. The load removes it, so the next one takes the path of
// a missing file, and it stops before the completion line.
TEST_F(SaveSystemTest, EmptyFilesAreDeletedAndNothingIsApplied) {
  struct Case {
    const char* name;
    // The loads take no arguments and return nothing, so plain function pointers let one loop
    // drive all three.
    void (*load)();
    std::string path;
    Lines lines;
  } cases[] = {
      {"level",
       SaveSystem::LoadDataCurrentLevel,
       LevelPath(),
       {" LoadData path " + LevelPath() + " exists True", " Deleting..."}},
      {"player",
       SaveSystem::LoadDataPlayer,
       Player(),
       {" LoadDataPlayer path " + Player() + " exists True", " Deleting..."}},
      {"options",
       SaveSystem::LoadDataOptions,
       Options(),
       {" LoadData path " + Options() + " exists True", " Deleting Options..."}},
  };
  // Set before the loop and checked only after it, so that a change by any of the three failed
  // loads would show.
  SetDayAndMood(2, 33);
  OptionsMenu::musicVolumeOn = false;
  for (auto& c : cases) {
    WriteFile(c.path, {});
    log->Clear();
    c.load();
    EXPECT_EQ(log->Lines(), c.lines) << c.name;
    EXPECT_FALSE(fs::exists(c.path)) << c.name;
  }
  EXPECT_EQ(Day(), 2);
  EXPECT_EQ(Mood(), 33);
  EXPECT_EQ(Flags(), (std::vector<bool>{true, false, false, true, true}));
  EXPECT_FALSE(OptionsMenu::musicVolumeOn);
}

TEST_F(SaveSystemTest, DeleteDataRemovesLevelsZeroToNineAndThePlayerButKeepsOptions) {
  // The gap at 5 shows that a missing level does not end the deletion, and levels 10 and 11 lie
  // just beyond its range.
  for (int i = 0; i <= 11; ++i)
    if (i != 5) WriteFile(SaveSystem::LevelFilePath(i), {1});
  // One byte is enough: the delete goes by the file's existence and does not need a readable
  // record.
  WriteFile(Player(), {1});
  WriteFile(Options(), {1});
  SetDayAndMood(4, 12);
  hud->playerProgress = 2;
  // Any hour other than 6 would do; it makes the reset to 6 visible at the end.
  DayClock::hourCount = 19;
  SaveSystem::DeleteData();

  Lines expected;
  // Each index logs its path, and a second line follows only where a file was found: 10 + 9 lines
  // here, then two for the player, 21 in all.
  for (int i = 0; i <= 9; ++i) {
    std::string p = SaveSystem::LevelFilePath(i);
    expected.push_back(" DeleteData path " + p + " exists " + (i == 5 ? "False" : "True"));
    if (i != 5) expected.push_back(" Deleting...");
  }
  expected.push_back(" DeleteDataPlayer path " + Player() + " exists True");
  expected.push_back(" Deleting...");
  EXPECT_EQ(log->Lines(), expected);
  for (int i = 0; i <= 9; ++i) EXPECT_FALSE(fs::exists(SaveSystem::LevelFilePath(i))) << i;
  EXPECT_TRUE(fs::exists(SaveSystem::LevelFilePath(10)));
  EXPECT_TRUE(fs::exists(SaveSystem::LevelFilePath(11)));
  EXPECT_FALSE(fs::exists(Player()));
  EXPECT_TRUE(fs::exists(Options()));
  // With a controller present, deleting also takes the live game back to its start: progress,
  // mood, day and hour.
  EXPECT_EQ(hud->playerProgress, 0);
  EXPECT_EQ(Mood(), EmotionHUDObj::startEmotion);
  EXPECT_EQ(Day(), 0);
  EXPECT_EQ(DayClock::hourCount, 6);
}

TEST_F(SaveSystemTest, DeleteDataWithoutAControllerOnlyDeletes) {
  WriteFile(Player(), {1});
  // Only the static handle is dropped; the fixture's hud still holds the controller, but the save
  // system no longer finds it.
  HudGroupObj::staticThis.Reset();
  SaveSystem::DeleteData();
  EXPECT_FALSE(fs::exists(Player()));
  // Ten level paths without a file give one line each, and the player file, which exists, gives
  // two.
  EXPECT_EQ(log->Lines().size(), 12u);
}

TEST_F(SaveSystemTest, AFailedWriteKeepsThePreviousFileAndReportsNoCompletion) {
  struct Case {
    const char* name;
    void (*save)();
    std::string path;
    std::string failure;
  } cases[] = {
      {"level", SaveSystem::SaveDataCurrentLevel, LevelPath(), " SaveData failed to write " + LevelPath()},
      {"player", SaveSystem::SaveDataPlayer, Player(), " SaveDataPlayer failed to write " + Player()},
      {"options", SaveSystem::SaveDataOptions, Options(), " SaveDataOptions failed to write " + Options()},
  };
  for (auto& c : cases) {
    // This first save creates the file that the failed one must leave alone.
    c.save();
    auto before = ReadFile(c.path);
    ASSERT_FALSE(before.empty()) << c.name;
    SetDayAndMood(5, 1);
    // For the options case this makes the new content differ from the saved one, so a replaced
    // file would fail the byte comparison.
    OptionsMenu::sfxVolumeOn = !OptionsMenu::sfxVolumeOn;
    // A folder in the temporary file's place makes the write fail before anything is replaced.
    fs::create_directory(c.path + ".tmp");
    // Drops the first save's completion line, which the search for "complete" below would
    // otherwise find.
    log->Clear();
    c.save();
    fs::remove(c.path + ".tmp");
    EXPECT_EQ(ReadFile(c.path), before) << c.name;
    // For the level case this also shows that a failed write ends the save: the player file,
    // written after a successful one, is not attempted.
    EXPECT_EQ(log->Lines().back(), c.failure + ", the previous file is kept") << c.name;
    for (auto& line : log->Lines()) EXPECT_EQ(line.find("complete"), std::string::npos) << c.name << ": " << line;
  }
}

TEST_F(SaveSystemTest, SavesWithoutTheirSourcesWriteNothing) {
  // The controller is still there but lacks its mood meter, which is enough to skip both saves.
  // The third save below has no controller at all and logs the same message.
  hud->emotionObj.Reset();
  SaveSystem::SaveDataCurrentLevel();
  SaveSystem::SaveDataPlayer();
  HudGroupObj::staticThis.Reset();
  SaveSystem::SaveDataPlayer();
  // A skipped level save adds no player lines of its own: each of the three calls logs its path
  // and the reason, six lines together.
  EXPECT_EQ(log->Lines(), (Lines{" SaveData path " + LevelPath(),
                                 " SaveData skipped: no controller with a day clock and a mood meter",
                                 " SaveDataPlayer path " + Player(),
                                 " SaveDataPlayer skipped: no controller with a day clock and a mood meter",
                                 " SaveDataPlayer path " + Player(),
                                 " SaveDataPlayer skipped: no controller with a day clock and a mood meter"}));
  EXPECT_FALSE(fs::exists(LevelPath()));
  EXPECT_FALSE(fs::exists(Player()));
}

}  // namespace
}  // namespace dw::test
