// A save interrupted by a kill at any moment leaves the old or the new file, never a torn one, and
// a wipe of the progress interrupted at any step leaves all of it or none.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "SaveFixture.h"
#include "menus/StoryManagerAuto.h"
#include "persistence/SaveSystem.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "time/DayClock.h"
#include "time/EmotionHUDObj.h"

namespace dw::test {
namespace {

class KillTest : public SaveFixture {};

TEST_F(KillTest, AKilledSaveLeavesTheOldOrTheNewRecord) {
  // A larger file than a real scene's, so that a kill lands inside the write more often.
  auto five = hud->saveObjList;
  while (hud->saveObjList.size() < 2000) hud->saveObjList.insert(hud->saveObjList.end(), five.begin(), five.end());
  auto state = [&](int day) {
    hud->dayClock->calenderDayNum = day;
    hud->saveObjList[0]->SetActive(day == 1);
  };
  Log::SetSink(nullptr);
  state(2);
  SaveSystem::SaveDataCurrentLevel();
  const auto second = ReadFile(LevelPath());
  auto start = std::chrono::steady_clock::now();
  state(1);
  SaveSystem::SaveDataCurrentLevel();
  const auto first = ReadFile(LevelPath());
  ASSERT_NE(first, second);
  // Kill within about three saves' time, whatever this machine's disk costs.
  auto oneSave = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  std::mt19937 rng(20261223);
  std::uniform_int_distribution<long> delay(0, std::max<long>(3 * oneSave.count(), 300));

  int changes = 0;
  auto previous = first;
  for (int round = 0; round < 300; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int day = 2;; day = 3 - day) {
        state(day);
        SaveSystem::SaveDataCurrentLevel();
      }
    }
    ::usleep(static_cast<useconds_t>(delay(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    auto now = ReadFile(LevelPath());
    ASSERT_TRUE(now == first || now == second) << "round " << round << ": " << now.size() << " bytes";
    changes += now != previous;
    previous = now;
  }
  EXPECT_GT(changes, 0) << "the child never completed a save";
}

// The ending's wipe, killed before each of its changes to the data folder in turn (and once not at
// all): the next start finds either the finished week or a clean new game, never a new game with
// last week's items put away.
TEST_F(KillTest, AKillAtAnyStepOfTheEndingsWipeLeavesTheWeekOrACleanNewGame) {
  namespace fs = std::filesystem;
  Log::SetSink(nullptr);
  const std::vector<bool> authored = Flags();
  const std::vector<bool> weekFlags = {false, true, true, false, false};
  auto finishWeek = [&] {
    SetFlags(weekFlags);
    hud->dayClock->calenderDayNum = 4;
    hud->emotionObj->emotionNumber = 33;
    hud->playerProgress = 1;
    SaveSystem::SaveDataCurrentLevel();
    SaveSystem::SaveDataPlayer();
    fs::copy_file(LevelPath(), SaveSystem::LevelFilePath(1), fs::copy_options::overwrite_existing);
  };
  auto ending = std::make_shared<SceneObject>("Ending");
  auto story = ending->Add<StoryManagerAuto>();
  world->AddRoot(ending);
  story->deleteProgress = true;
  story->nextSceneName = "mainMenu";
  story->panelIndex = -1;  // the last panel has been shown

  int changes = 0;
  finishWeek();
  Storage::beforeChange = [&](const std::string&) { ++changes; };
  story->NextButtonPressed();
  Storage::beforeChange = nullptr;
  ASSERT_GE(changes, 3) << "a level file, another and the player file at least";

  int weeks = 0, cleans = 0;
  for (int kill = 0; kill <= changes; ++kill) {
    SCOPED_TRACE("killed before change " + std::to_string(kill) + " of " + std::to_string(changes));
    finishWeek();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int seen = 0;
      Storage::beforeChange = [&](const std::string&) {
        if (seen++ == kill) ::_exit(0);
      };
      story->NextButtonPressed();
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));

    // A new start, as the main menu and the house's restore read the folder.
    SetFlags(authored);
    hud->playerProgress = 0;
    hud->dayClock->GameReset();
    hud->emotionObj->GameReset();
    SaveSystem::LoadDataPlayer();
    SaveSystem::LoadDataCurrentLevel();
    if (hud->playerProgress == 1) {
      ++weeks;
      EXPECT_EQ(Flags(), weekFlags);
      EXPECT_EQ(hud->dayClock->calenderDayNum, 4);
      EXPECT_EQ(hud->emotionObj->emotionNumber, 33);
    } else {
      ++cleans;
      EXPECT_EQ(hud->playerProgress, 0);
      EXPECT_EQ(Flags(), authored) << "a new game with last week's items";
      EXPECT_EQ(hud->dayClock->calenderDayNum, 0);
      EXPECT_EQ(hud->emotionObj->emotionNumber, EmotionHUDObj::startEmotion);
      for (int i = 0; i <= 9; ++i) EXPECT_FALSE(fs::exists(SaveSystem::LevelFilePath(i))) << i;
      EXPECT_FALSE(fs::exists(SaveSystem::PlayerFilePath()));
      EXPECT_FALSE(fs::exists(SaveSystem::WipeMarkPath()));
    }
  }
  EXPECT_GE(weeks, 1) << "a kill before the first change keeps the week";
  EXPECT_GE(cleans, 1) << "a wipe left to finish leaves nothing";
}

}  // namespace
}  // namespace dw::test
