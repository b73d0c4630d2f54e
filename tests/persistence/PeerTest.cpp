// Our save files against an independent MS-NRBF implementation (Mono's binary formatter): the peer
// writes the three records for our reader, and reads what our writer produced.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SaveFixture.h"
#include "menus/OptionsMenu.h"
#include "persistence/SaveDataType.h"
#include "persistence/SaveDataTypeOptions.h"
#include "persistence/SaveDataTypePlayer.h"
#include "persistence/SaveSystem.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"
#include "time/DayClock.h"
#include "time/EmotionHUDObj.h"

namespace dw::test {
namespace {
namespace fs = std::filesystem;

// The shell's `command -v` exits with 0 only if it finds the tool, and both output streams are
// dropped to keep the probe out of the test log.
bool Have(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// A file that cannot be opened gives an empty string, so a missing err.txt merely leaves a failure
// message without detail.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Compiles the peer anew for each test inside the fixture's root, so the base TearDown removes the
// program and its captured output too.
class PeerTest : public SaveFixture {
 protected:
  void SetUp() override {
    // Must come first: it sets root and wipes that folder, which would take the peer's folder with
    // it.
    SaveFixture::SetUp();
    // Skipping returns from SetUp here, and the test body is then not run.
    if (!Have("mcs") || !Have("mono")) GTEST_SKIP() << "Mono (mcs, mono) is not installed";
    peer = root / "peer";
    fs::create_directories(peer);
    // Takes the folder beside the scenes: a path ending in a/scenes gives
    // a/persistence/SavePeer.cs, while a trailing slash would give a/scenes/persistence.
    fs::path source = fs::path(DOGWEEK_TEST_SCENES).parent_path() / "persistence" / "SavePeer.cs";
    ASSERT_EQ(Run("mcs -nologo -out:'" + (peer / "peer.exe").string() + "' '" + source.string() + "'"), 0)
        << Slurp(peer / "err.txt");
  }
  // Each run overwrites out.txt and err.txt, so read them before the next one. The peer folder
  // must exist, or the redirection fails and the command never starts.
  int Run(const std::string& command) {
    return std::system(
        (command + " >'" + (peer / "out.txt").string() + "' 2>'" + (peer / "err.txt").string() + "'").c_str());
  }
  // The peer's reading of our files, one line each.
  std::string PeerReads(const std::vector<std::string>& files) {
    // One process reads all the files in the order given, which fixes the order of the lines to
    // compare.
    std::string cmd = "mono '" + (peer / "peer.exe").string() + "' read";
    for (auto& f : files) cmd += " '" + f + "'";
    EXPECT_EQ(Run(cmd), 0) << Slurp(peer / "err.txt");
    return Slurp(peer / "out.txt");
  }
  // ASSERT cannot be used in a function that returns a value, so a failure is recorded with EXPECT
  // and a default Record lets the caller's checks go on.
  template <class Record>
  Record Decode(const fs::path& file) {
    auto bytes = ReadFile(file.string());
    auto read = nrbf::Reader::Read(bytes);
    EXPECT_TRUE(read) << file << ": " << read.error << " at " << read.offset;
    std::string why;
    // The record is only dereferenced after a good read; otherwise why stays empty and the read
    // error above tells the cause.
    auto record = read ? Record::FromRecord(*read.record, why) : std::nullopt;
    EXPECT_TRUE(record) << file << ": " << why;
    return record.value_or(Record{});
  }
  fs::path peer;
};

TEST_F(PeerTest, OurReaderTakesThePeersRecords) {
  ASSERT_EQ(Run("mono '" + (peer / "peer.exe").string() + "' write '" + peer.string() + "'"), 0)
      << Slurp(peer / "err.txt");

  auto level = Decode<SaveDataType>(peer / "level.dat");
  EXPECT_EQ(level.sceneName, "neighborhood");
  EXPECT_EQ(level.calenderDayNum, 3);
  EXPECT_EQ(level.emotionLevel, 42);
  EXPECT_EQ(level.objIsActiveList, (std::vector<bool>{false, true, true, false}));

  auto longer = Decode<SaveDataType>(peer / "level_long.dat");
  // As UTF-8 this name takes 7 + 150 + 4 = 161 bytes. The format stores string lengths in groups
  // of seven bits, so anything over 127 needs a second length byte.
  EXPECT_EQ(longer.sceneName, "Küche " + std::string(150, 'x') + " 犬");
  EXPECT_EQ(longer.calenderDayNum, 5);
  EXPECT_EQ(longer.emotionLevel, 100);
  ASSERT_EQ(longer.objIsActiveList.size(), 300u);
  for (size_t i = 0; i < 300; ++i) EXPECT_EQ(longer.objIsActiveList[i], i % 7 == 0) << i;

  auto player = Decode<SaveDataTypePlayer>(peer / "player.dat");
  EXPECT_EQ(player.calenderDayNum, 4);
  EXPECT_EQ(player.emotionLevel, 99);
  EXPECT_EQ(player.playerProgress, 2);

  auto options = Decode<SaveDataTypeOptions>(peer / "options.dat");
  EXPECT_FALSE(options.sfxVolumeOn);
  EXPECT_TRUE(options.musicVolumeOn);

  // And the game applies them as its own.
  fs::copy_file(peer / "level.dat", LevelPath());
  // copy_file refuses to replace an existing file, so no save may have been made in this test
  // before.
  fs::copy_file(peer / "player.dat", SaveSystem::PlayerFilePath());
  fs::copy_file(peer / "options.dat", SaveSystem::OptionsFilePath());
  SaveSystem::LoadDataCurrentLevel();
  // Four stored flags meet five objects: the first four are applied and Ball keeps its own true.
  EXPECT_EQ(Flags(), (std::vector<bool>{false, true, true, false, true}));
  SaveSystem::LoadDataPlayer();
  SaveSystem::LoadDataOptions();
  // Day 4 and mood 99 come from player.dat; level.dat holds 3 and 42.
  EXPECT_EQ(hud->dayClock->calenderDayNum, 4);
  EXPECT_EQ(hud->emotionObj->emotionNumber, 99);
  EXPECT_EQ(hud->playerProgress, 2);
  EXPECT_FALSE(OptionsMenu::sfxVolumeOn);
  EXPECT_TRUE(OptionsMenu::musicVolumeOn);
  EXPECT_TRUE(log->Contains(std::string(29, '=') + " LoadDataOptions complete"));
}

TEST_F(PeerTest, ThePeerReadsOurFiles) {
  hud->dayClock->calenderDayNum = 1;
  hud->emotionObj->emotionNumber = 57;
  hud->playerProgress = 3;
  OptionsMenu::sfxVolumeOn = true;
  OptionsMenu::musicVolumeOn = false;
  SaveSystem::SaveDataCurrentLevel();
  SaveSystem::SaveDataPlayer();
  SaveSystem::SaveDataOptions();
  std::vector<bool> many(300);
  for (size_t i = 0; i < many.size(); ++i) many[i] = i % 5 == 1;
  // Written straight through the Writer, because the fixture's scene has only five objects and a
  // short name.
  std::string longFile = (root / "data/long.dat").string();
  WriteFile(longFile,
            nrbf::Writer::Write(SaveDataType{"Küche " + std::string(150, 'x') + " 犬", 5, 0, many}.ToRecord()));

  std::string manyText;
  // The comma goes before every entry but the first, and the words are spelled as .NET prints a
  // Boolean.
  for (size_t i = 0; i < many.size(); ++i) manyText += std::string(i ? "," : "") + (many[i] ? "True" : "False");
  EXPECT_EQ(PeerReads({LevelPath(), SaveSystem::PlayerFilePath(), SaveSystem::OptionsFilePath(), longFile}),
            "SaveDataType sceneName=house calenderDayNum=1 emotionLevel=57 objIsActiveList=True,False,False,True,True\n"
            "SaveDataTypePlayer calenderDayNum=1 emotionLevel=57 playerProgress=3\n"
            "SaveDataTypeOptions sfxVolumeOn=True musicVolumeOn=False\n"
            "SaveDataType sceneName=Küche " +
                std::string(150, 'x') + " 犬 calenderDayNum=5 emotionLevel=0 objIsActiveList=" + manyText + "\n");
}

}  // namespace
}  // namespace dw::test
