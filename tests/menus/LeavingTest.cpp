// Every way out of a gameplay scene writes the level file of the scene left, as a door does:
// otherwise the main menu's continue would bring back items already delivered and the mood of the
// last door crossing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MenuFixture.h"
#include "menus/PauseMenu.h"
#include "persistence/SaveSystem.h"

namespace dw::test {
namespace {

// Drives one parameterised test from a table of exits: each row names a starting scene, an action
// that leaves it and the scene expected next. The test launches the start, runs the action, steps
// one frame and looks for the level file of the scene left. Two plain fixture tests add the
// opposite case, menus and stories that write no file, and a full round trip from pause to title
// and back.
struct WayOut {
  const char* name;
  const char* from;
  std::function<void(MenuTest&)> leave;
  const char* to;
};

class LeavingWritesTheLevelFile : public MenuTest, public ::testing::WithParamInterface<WayOut> {
 public:
  HudGroupObj& Controller() { return *HudGroupObj::staticThis; }
};

// googletest finds this by argument lookup, so it must stay in the namespace of WayOut; without it
// a failing row is printed as raw bytes.
void PrintTo(const WayOut& w, std::ostream* os) { *os << w.name; }

TEST_P(LeavingWritesTheLevelFile, OfTheSceneLeft) {
  const WayOut& w = GetParam();
  Launch(w.from);
  // Taken before leaving, because the active build index belongs to the destination once the load
  // is done.
  const std::string file = SaveSystem::LevelFilePath(world->ActiveBuildIndex());
  // A file already present would let the later existence check pass without any save.
  ASSERT_FALSE(std::filesystem::exists(file));
  log.Clear();
  w.leave(*this);
  Step(1);
  EXPECT_EQ(Scene(), w.to);
  EXPECT_TRUE(std::filesystem::exists(file)) << file;
  EXPECT_TRUE(log.Contains("============================= SaveData complete"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, LeavingWritesTheLevelFile,
    ::testing::Values(
        WayOut{"PauseMenuFromTheHouse", "house", [](MenuTest&) { HudGroupObj::staticThis->pauseMenu->GotoMainMenu(); },
               "mainMenu"},
        WayOut{"PauseMenuFromTheNeighborhood", "neighborhood",
               [](MenuTest&) { HudGroupObj::staticThis->pauseMenu->GotoMainMenu(); }, "mainMenu"},
        WayOut{"ControllerMainMenu", "house", [](MenuTest&) { HudGroupObj::staticThis->GotoMainMenu(); }, "mainMenu"},
        WayOut{"ForcedWayHome", "neighborhood", [](MenuTest&) { HudGroupObj::staticThis->GotoHome(); }, "house"},
        WayOut{"FridayEveningStoryFromTheHouse", "house",
               [](MenuTest& t) {
                 // Nothing is called to leave here: the row only sets the clock to 18:00 on the
                 // last day, and the test's single step must bring the change of scene.
                 HudGroupObj::staticThis->dayClock->calenderDayNum = DayClock::lastDay;
                 DayClock::hourCount = 18;
                 DayClock::minuteCount = 0;
                 (void)t;
               },
               "cutscene2"},
        WayOut{"FridayEveningStoryFromTheNeighborhood", "neighborhood",
               [](MenuTest&) {
                 HudGroupObj::staticThis->dayClock->calenderDayNum = DayClock::lastDay;
                 DayClock::hourCount = 18;
                 DayClock::minuteCount = 0;
               },
               "cutscene2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, LeavingAMenuOrAStoryWritesNoLevelFile) {
  for (const char* scene : {"mainMenu", "optionsMenu", "cutscene1", "tricksMinigame"}) {
    SCOPED_TRACE(scene);
    Launch(scene);
    HudGroupObj::staticThis->GotoMainMenu();
    Step(1);
    // The scenes share one data folder, so a file written by an earlier pass would also fail the
    // later ones.
    for (int i = 0; i <= 10; ++i) EXPECT_FALSE(Exists("/data_" + std::to_string(i) + ".dat")) << i;
  }
}

TEST_F(MenuTest, PauseToTheTitleAndContinueKeepsDeliveredItemsAndTheDaysMood) {
  // Tuesday morning's file: the keys still lie about, mood 70. By noon they are delivered, the
  // toy too, and the mood is 62.
  StoreWeek(1, 70);
  // StoreWeek saved the keys as hidden; showing them and saving again makes the file differ from
  // the state at leaving, so a missed save would bring back visible keys and mood 70.
  Obj("Keys").SetActive(true);
  SaveSystem::SaveDataCurrentLevel();
  Obj("Keys").SetActive(false);
  Obj("Toy").SetActive(false);
  SetDayAndMood(1, 62);
  Hud().PauseGame();
  ASSERT_EQ(Time::Scale(), 0.0f);
  Hud().pauseMenu->GotoMainMenu();
  Step(3);
  ASSERT_EQ(Scene(), "mainMenu");

  // Continues into the house because StoreWeek stored progress 1; with 0 it would open cutscene1.
  Part<MainMenu>("Menu").PlayGame();
  Step(3);
  ASSERT_EQ(Scene(), "house");
  EXPECT_FALSE(Obj("Keys").ActiveSelf());
  EXPECT_FALSE(Obj("Toy").ActiveSelf());
  EXPECT_EQ(Day(), 1);
  EXPECT_EQ(Mood(), 62);
  EXPECT_FALSE(Shown("Hud/Container/Pause"));
  EXPECT_EQ(Time::Scale(), 1.0f);
}

}  // namespace
}  // namespace dw::test
