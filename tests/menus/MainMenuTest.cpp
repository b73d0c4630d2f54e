// The title screen's buttons: which scene each one loads and what it does to the save files and
// to the day and mood the next level restore brings back.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "persistence/SaveSystem.h"
#include "platform/Ui.h"

namespace dw::test {
namespace {

struct MenuCase {
  const char* name;
  bool stored;  // a week in progress is on disk (progress 1, Wednesday, mood 55)
  std::function<void(MainMenu&)> press;
  const char* scene;
  int day, mood, hour;
  bool keysShown;  // in the house: the stored flag comes back
};

void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }

class MainMenuOps : public MenuTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MainMenuOps, LoadsItsSceneWithTheDayAndMoodItPromises) {
  const MenuCase& c = GetParam();
  if (c.stored) StoreWeek(2, 55);
  Launch();
  ASSERT_EQ(Scene(), "mainMenu");
  // Whatever the clock and meter showed in the menu, the load decides.
  DayClock::hourCount = 14;
  c.press(Part<MainMenu>("Menu"));
  Step(3);
  // The house's objects are read below: another scene would fail there, not report.
  ASSERT_EQ(Scene(), c.scene);
  EXPECT_EQ(Day(), c.day);
  EXPECT_EQ(Mood(), c.mood);
  if (std::string(c.scene) == "house") {
    EXPECT_EQ(DayClock::hourCount, c.hour);
    EXPECT_EQ(DayClock::minuteCount, 0);
    EXPECT_EQ(Obj("Keys").ActiveSelf(), c.keysShown);
    EXPECT_EQ(State(), S::READY);
  }
  // The training passes it on to the house it hands over to; every other load uses it up.
  EXPECT_EQ(SaveSystem::restoreDayAndMood, std::string(c.scene) == "tricksMinigame");
}

using MM = MainMenu;
INSTANTIATE_TEST_SUITE_P(
    Table, MainMenuOps,
    ::testing::Values(MenuCase{"NewGameOpensTheOpeningStory", false, &MM::PlayGame, "cutscene1", 0, 70, 0, true},
                      MenuCase{"AProgressBelowZeroCountsAsNew", false,
                               [](MM& m) {
                                 HudGroupObj::staticThis->playerProgress = -1;
                                 m.PlayGame();
                               },
                               "cutscene1", 0, 70, 0, true},
                      MenuCase{"ContinueBringsBackTheStoredDayMoodAndItems", true, &MM::PlayGame, "house", 2, 55, 6,
                               false},
                      MenuCase{"MondayWithAStoredWeek", true, &MM::StartMonday, "house", 0, 55, 6, false},
                      MenuCase{"TuesdayOnAFreshInstall", false, &MM::StartTuesday, "house", 1, 70, 6, true},
                      MenuCase{"Wednesday", true, &MM::StartWednesday, "house", 2, 55, 6, false},
                      MenuCase{"Thursday", true, &MM::StartThursday, "house", 3, 55, 6, false},
                      MenuCase{"Friday", false, &MM::StartFriday, "house", 4, 70, 6, true},
                      MenuCase{"Options", true, &MM::GotoOptionsMenu, "optionsMenu", 2, 55, 0, true},
                      MenuCase{"Credits", false, &MM::GotoCreditsMenu, "creditsScene", 0, 70, 0, true},
                      MenuCase{"Training", false, &MM::GotoTrainingGame, "tricksMinigame", 0, 70, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Only continue and the day buttons may take the day and mood from a level file: the opening
// story's way into the house keeps the new game's Monday and mood, though an old file is there.
TEST_F(MenuTest, ANewGameThroughTheOpeningStoryKeepsItsOwnDayAndMood) {
  StoreWeek(2, 55);
  std::filesystem::remove(dataDir + SaveSystem::playerFileName);
  Launch();
  Part<MainMenu>("Menu").PlayGame();
  Step(1);
  ASSERT_EQ(Scene(), "cutscene1");
  Step(60);
  ASSERT_EQ(Scene(), "house");
  EXPECT_EQ(Day(), 0);
  EXPECT_EQ(Mood(), 70);
}

// A training chosen on the title hands over to the house at the after-training evening, on the
// day and mood the week was stored with: neither Monday nor what the training left on the meter.
TEST_F(MenuTest, ATrainingFromTheTitleComesBackOnTheStoredDayAndMood) {
  StoreWeek(1, 48);
  Launch();
  Part<MainMenu>("Menu").GotoTrainingGame();
  Step(3);
  ASSERT_EQ(Scene(), "tricksMinigame");
  Hud().emotionObj->AddEmotion(10);        // the training's own gains
  HudGroupObj::resetAfterTraining = true;  // as the trick game ends
  Go("house");
  ASSERT_EQ(Scene(), "house");
  EXPECT_EQ(Day(), 1);
  EXPECT_EQ(Mood(), 48);
  EXPECT_EQ(DayClock::hourCount, 20);
  EXPECT_EQ(DayClock::minuteCount, 1);
  EXPECT_FALSE(Obj("Keys").ActiveSelf()) << "the stored house comes back";
  EXPECT_FALSE(SaveSystem::restoreDayAndMood);

  // The next save keeps that day, and the title reads it back from the player file.
  SaveSystem::SaveDataOnLeaving();
  Launch();
  EXPECT_EQ(Day(), 1);
  EXPECT_EQ(Mood(), 48);

  // A training given up on the way back to the title leaves no request for the next game.
  Part<MainMenu>("Menu").GotoTrainingGame();
  Step(3);
  Go("mainMenu");
  EXPECT_FALSE(SaveSystem::restoreDayAndMood);
}

// Every save of the day and mood also writes the player file, which is what the title reads: a
// week played through doors and mornings is not sent back to the first-time help's Monday.
TEST_F(MenuTest, TheTitleReadsTheDayAndMoodOfTheLastLevelSave) {
  Launch("house");
  Hud().playerProgress = 1;
  SaveSystem::SaveDataPlayer();  // as the first-time help does: Monday, 70
  SetDayAndMood(3, 31);
  SaveSystem::SaveDataCurrentLevel();  // a door, a morning, the way out to the menu
  Launch();
  EXPECT_EQ(Day(), 3);
  EXPECT_EQ(Mood(), 31);
  EXPECT_EQ(Hud().playerProgress, 1);
}

TEST_F(MenuTest, TheTitleHoldsTimeStillAndHidesTheHudEveryFrame) {
  Launch();
  for (int i = 0; i < 3; ++i) {
    Step(1);
    EXPECT_EQ(Time::Scale(), 0.0f);
    EXPECT_FALSE(Shown("Hud/Container"));
  }
}

TEST_F(MenuTest, TheTitleReadsTheStoredSwitchesAndSilencesMusicThatIsOff) {
  Launch();
  OptionsMenu::musicVolumeOn = false;
  OptionsMenu::sfxVolumeOn = false;
  SaveSystem::SaveDataOptions();
  Launch();  // a new run starts with both switches on, until the title reads the file
  EXPECT_FALSE(OptionsMenu::musicVolumeOn);
  EXPECT_FALSE(OptionsMenu::sfxVolumeOn);
  EXPECT_EQ(Hud().currentMusicType, HudGroupObj::MUSIC_TYPE::NO_SOUND);
}

TEST_F(MenuTest, DayButtonsPutTheLiveDogAtItsStartBeforeTheHouseLoads) {
  Launch();
  auto dog = AddLive<PlayerDog>("Dog");
  dog->Object().SetPosition({40, 3, 3});
  Part<MainMenu>("Menu").StartThursday();
  EXPECT_EQ(dog->Object().Position().x, dog->startPos.x);
  EXPECT_EQ(dog->Object().Position().y, dog->startPos.y);
  EXPECT_EQ(HudGroupObj::forceDayIndex, 3);
}

TEST_F(MenuTest, EveryButtonPlaysTheSelectSound) {
  const std::vector<void (MainMenu::*)()> buttons = {&MM::PlayGame,        &MM::GotoOptionsMenu, &MM::GotoTrainingGame,
                                                     &MM::GotoCreditsMenu, &MM::StartMonday,     &MM::StartTuesday,
                                                     &MM::StartWednesday,  &MM::StartThursday,   &MM::StartFriday};
  for (auto press : buttons) {
    Launch();
    Sounds();
    (Part<MainMenu>("Menu").*press)();
    auto heard = Sounds();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "once select.ogg"), heard.end());
  }
}

}  // namespace
}  // namespace dw::test

namespace dw::test {
namespace {

// The play button says what it does: "Play" on a new game, "Continue" over the morning a stored
// week goes on with (the day comes back at 6:00).
TEST_F(MenuTest, PlaySaysWhichMorningItContinues) {
  Write("mainMenu", R"(, { "name": "Menu", "components": [ { "type": "MainMenu",
        "playLabel": { "ref": "Menu/Play" }, "continueLabel": { "ref": "Menu/Continue" },
        "continueDayText": { "ref": "Menu/Continue/Day", "component": "TextLabel" } } ],
      "children": [ { "name": "Play" }, { "name": "Continue", "active": false,
        "children": [ { "name": "Day", "components": [ { "type": "TextLabel" } ] } ] } ] })");
  struct Case {
    int progress, day;
    bool continuing;
    const char* text;
  };
  for (const Case& c : {Case{0, 0, false, ""}, Case{1, 0, true, "Monday morning"},
                        Case{1, 2, true, "Wednesday morning"}, Case{1, 5, true, "Saturday morning"}}) {
    SCOPED_TRACE(std::to_string(c.progress) + " " + std::to_string(c.day));
    StoreWeek(c.day, 50, c.progress);
    Launch();
    EXPECT_EQ(Shown("Menu/Play"), !c.continuing);
    EXPECT_EQ(Shown("Menu/Continue"), c.continuing);
    EXPECT_EQ(Part<TextLabel>("Menu/Continue/Day").text, c.text);
  }
}

}  // namespace
}  // namespace dw::test
