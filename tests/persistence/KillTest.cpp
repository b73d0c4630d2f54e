// A save interrupted by a kill at any moment leaves the old or the new file, never a torn one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "SaveFixture.h"
#include "persistence/SaveSystem.h"
#include "platform/Log.h"
#include "time/DayClock.h"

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

}  // namespace
}  // namespace dw::test
