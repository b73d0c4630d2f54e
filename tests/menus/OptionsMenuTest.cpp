// The options screen: the two switches (heard at once, stored only by the back button, read by the
// next title screen), the three-click progress reset, and its play button, which must not resume
// a day where the clock happened to stand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "menus/CreditsScene.h"
#include "persistence/SaveSystem.h"
#include "persistence/Settings.h"
#include "persistence/SettingsFile.h"
#include "platform/Haptics.h"
#include "platform/Strings.h"
#include "platform/Ui.h"

namespace dw::test {
namespace {

class OptionsTest : public MenuTest {
 protected:
  void OpenOptions() {
    Launch();
    Go("optionsMenu");
    Sounds();
  }
  OptionsMenu& Options() { return Part<OptionsMenu>("Options"); }
  std::string CountText() { return Part<TextLabel>("Options/Hold/Count").text; }
};

TEST_F(OptionsTest, OpensWithTheSwitchesShowingTheLiveValuesAndTheConfirmationHidden) {
  Launch();
  OptionsMenu::sfxVolumeOn = false;
  Go("optionsMenu");
  EXPECT_FALSE(Part<Toggle>("Options/Sfx").isOn);
  EXPECT_TRUE(Part<Toggle>("Options/Music").isOn);
  EXPECT_FALSE(Shown("Options/Hold"));
  EXPECT_EQ(CountText(), "Really Reset Game? 3");
  EXPECT_FALSE(Shown("Hud/Container"));
  EXPECT_EQ(Time::Scale(), 1.0f) << "only the title holds time still";
  EXPECT_FALSE(OptionsMenu::sfxVolumeOn) << "showing a value does not change it";
}

TEST_F(OptionsTest, SwitchesActAtOnceWithTheirSounds) {
  struct Case {
    const char* name;
    const char* toggle;
    bool on;
    std::vector<std::string> heard;
    bool sfx, music;
  };
  const Case cases[] = {
      // Effects off is silent: the select sound is refused by the switch just turned off.
      {"effects off", "Options/Sfx", false, {}, false, true},
      // Music off stops the track at once; the select sound still plays.
      {"music off", "Options/Music", false, {"stop", "once select.ogg"}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenOptions();
    Part<Toggle>(c.toggle).SetIsOn(c.on);
    EXPECT_EQ(Sounds(), c.heard);
    EXPECT_EQ(OptionsMenu::sfxVolumeOn, c.sfx);
    EXPECT_EQ(OptionsMenu::musicVolumeOn, c.music);
  }
}

TEST_F(OptionsTest, SwitchingBackOnIsHeardAndMusicStartsTheDayTrackWhateverPlayedBefore) {
  OpenOptions();
  Part<Toggle>("Options/Sfx").SetIsOn(false);
  Hud().PlayMusic(HudGroupObj::MUSIC_TYPE::NIGHT_TIME);
  Part<Toggle>("Options/Music").SetIsOn(false);
  Sounds();
  Part<Toggle>("Options/Sfx").SetIsOn(true);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"once select.ogg"}));
  Part<Toggle>("Options/Music").SetIsOn(true);
  EXPECT_EQ(Hud().currentMusicType, HudGroupObj::MUSIC_TYPE::DAY_TIME);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"stop", "play music-day.ogg", "once select.ogg"}));
}

TEST_F(OptionsTest, SwitchesAreStoredOnlyByBackAndReadAtTheNextStart) {
  struct Case {
    const char* name;
    void (OptionsMenu::*leave)();
    bool stored;
  };
  const Case cases[] = {{"back", &OptionsMenu::BacktoMainMenu, true},
                        {"credits", &OptionsMenu::GotoCreditsMenu, false},
                        {"options again", &OptionsMenu::GotoOptionsMenu, false},
                        {"play", &OptionsMenu::PlayGame, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dataDir + SaveSystem::optionsFileName);
    OpenOptions();
    Part<Toggle>("Options/Music").SetIsOn(false);
    (Options().*c.leave)();
    EXPECT_EQ(Exists(SaveSystem::optionsFileName), c.stored);
    Step(3);
    EXPECT_FALSE(OptionsMenu::musicVolumeOn) << "the switch holds for the rest of the run";
    Launch();
    EXPECT_EQ(OptionsMenu::musicVolumeOn, !c.stored);
  }
}

TEST_F(OptionsTest, LeavingThroughTheCreditsToTheTitleDoesNotStoreTheSwitches) {
  OpenOptions();
  Part<Toggle>("Options/Sfx").SetIsOn(false);
  Options().GotoCreditsMenu();
  Step(3);
  ASSERT_EQ(Scene(), "creditsScene");
  EXPECT_FALSE(Shown("Hud/Container"));
  Part<CreditsScene>("Credits").GotoMainMenu();
  Step(3);
  EXPECT_EQ(Scene(), "mainMenu");
  EXPECT_FALSE(Exists(SaveSystem::optionsFileName));
  EXPECT_FALSE(OptionsMenu::sfxVolumeOn);
}

TEST_F(OptionsTest, ResetCountsDownFromThreeAndWipesProgressButNotTheOptions) {
  // A week in progress, and stored switches.
  Launch("house");
  SetDayAndMood(3, 40);
  Hud().playerProgress = 1;
  SaveSystem::SaveDataCurrentLevel();
  SaveSystem::SaveDataPlayer();
  OptionsMenu::musicVolumeOn = false;
  SaveSystem::SaveDataOptions();
  OpenOptions();
  ASSERT_FALSE(OptionsMenu::musicVolumeOn);
  ASSERT_EQ(Hud().playerProgress, 1);

  Options().ResetGameProgressStart();
  EXPECT_TRUE(Shown("Options/Hold"));
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"once reset-ask.ogg"}));

  struct Click {
    std::string text;
    std::vector<std::string> heard;
    bool filesGone;
  };
  const Click clicks[] = {{"Really Reset Game? 2", {"once select.ogg"}, false},
                          {"Really Reset Game? 1", {"once select.ogg"}, false},
                          // The third click goes from 1 to 0 without the select sound.
                          {"Game is Reset", {"once reset-done.ogg"}, true},
                          // Later clicks do nothing until the count is set back.
                          {"Game is Reset", {}, true}};
  for (const Click& c : clicks) {
    SCOPED_TRACE(c.text);
    Options().ReallyResetClick();
    EXPECT_EQ(CountText(), c.text);
    EXPECT_EQ(Sounds(), c.heard);
    EXPECT_EQ(!Exists("/data_1.dat") && !Exists(SaveSystem::playerFileName), c.filesGone);
  }
  EXPECT_EQ(Hud().playerProgress, 0);
  EXPECT_EQ(Day(), 0);
  EXPECT_EQ(Mood(), 70);
  EXPECT_TRUE(Exists(SaveSystem::optionsFileName));
  EXPECT_FALSE(OptionsMenu::musicVolumeOn) << "the live switches are not touched";

  Options().ResetGameProgressStart();
  EXPECT_EQ(CountText(), "Really Reset Game? 3");
  EXPECT_EQ(Options().ResetClicksLeft(), 3);

  // The next play opens the opening story.
  Options().PlayGame();
  Step(1);
  EXPECT_EQ(Scene(), "cutscene1");
}

TEST_F(OptionsTest, AConfirmationPanelMayBeLeftOut) {
  Write("optionsMenu", R"(, { "name": "Options", "components": [ { "type": "OptionsMenu",
      "resetClickText": { "ref": "Options/Count", "component": "TextLabel" } } ],
      "children": [ { "name": "Count", "components": [ { "type": "TextLabel" } ] } ] })");
  OpenOptions();
  Options().ResetGameProgressStart();
  Options().ReallyResetClick();
  EXPECT_EQ(Part<TextLabel>("Options/Count").text, "Really Reset Game? 2");
}

// The play button once loaded the house straight away: a player who opened the options in the
// middle of a day came back at whatever hour the clock stood, with no restore of the stored day.
TEST_F(OptionsTest, PlayDoesWhatTheTitlesPlayDoes) {
  struct Case {
    const char* name;
    int progress;
    const char* scene;
  };
  for (const Case& c : {Case{"new game", 0, "cutscene1"}, Case{"continue", 1, "house"}}) {
    SCOPED_TRACE(c.name);
    Launch("house");
    SetDayAndMood(2, 50);
    Hud().playerProgress = c.progress;
    SaveSystem::SaveDataCurrentLevel();
    Go("optionsMenu");
    DayClock::hourCount = 15;  // the options were opened in the afternoon
    SetDayAndMood(0, 70);
    Sounds();
    Options().PlayGame();
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"once select.ogg"}));
    Step(3);
    EXPECT_EQ(Scene(), c.scene);
    if (c.progress > 0) {
      EXPECT_EQ(DayClock::hourCount, 6);
      EXPECT_EQ(Day(), 2);
      EXPECT_EQ(Mood(), 50);
    }
  }
}

TEST_F(OptionsTest, TheLanguageButtonGoesThroughTheFiveAndEveryLabelFollowsAtOnce) {
  OpenOptions();
  // A label naming its text, on a hidden panel: it shows the new language when the panel opens.
  auto panel = std::make_shared<SceneObject>("Panel");
  panel->SetActive(false);
  auto label = panel->Add<TextLabel>();
  label->textKey = "help.close";
  world->AddRoot(panel);
  Step(1);

  struct Case {
    const char* language;
    const char* count;
    const char* close;
  };
  const Case cases[] = {{"es", "¿Borrar de verdad? 3", "¡Entendido!"},
                        {"de", "Wirklich alles löschen? 3", "Verstanden!"},
                        {"fr", "Vraiment tout effacer\u00a0? 3", "Compris\u00a0!"},
                        {"pt-BR", "Apagar mesmo? 3", "Entendi!"},
                        {"en", "Really Reset Game? 3", "Got it!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Options().NextLanguage();
    EXPECT_EQ(Strings::Language(), c.language);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"once select.ogg"}));
    EXPECT_EQ(CountText(), c.count) << "the code's own text on the screen follows at once";
    Step(1);
    EXPECT_EQ(label->text, c.close);
  }
}

// The language chosen is the next start's, unless that start was asked for another by name: the
// title's Play and the options' own texts read in it.
TEST_F(OptionsTest, TheChosenLanguageIsKeptUnlessTheNextStartAsksForOneByName) {
  Write("mainMenu", R"(, { "name": "Menu", "components": [ { "type": "MainMenu" } ], "children": [
        { "name": "Play", "components": [ { "type": "TextLabel", "textKey": "menu.play" } ] } ] })");
  OpenOptions();
  Options().NextLanguage();
  Options().NextLanguage();
  ASSERT_EQ(CountText(), "Wirklich alles löschen? 3");
  EXPECT_EQ(Settings::language, "de");

  Settings::ResetStatics();
  Launch();
  EXPECT_EQ(Part<TextLabel>("Menu/Play").text, "Spielen") << "over the system's English";
  Go("optionsMenu");
  EXPECT_EQ(CountText(), "Wirklich alles löschen? 3");

  Settings::ResetStatics();
  Restart();
  Strings::Select("fr");
  Strings::SetAskedFor(true);  // as --lang fr does
  world->LoadNow("mainMenu");
  Step(3);
  EXPECT_EQ(Part<TextLabel>("Menu/Play").text, "Jouer");
  EXPECT_EQ(Settings::language, "de") << "kept for the starts that do not ask";
}

// The settings are written the moment they change (no back button needed), act on the engine at
// once, and an argument the screen never passes changes nothing.
TEST_F(OptionsTest, SettingsAreWrittenAtOnceAndAStrangeTextSizeIsRefused) {
  OpenOptions();
  Options().SetTextSize(150);
  EXPECT_EQ(Settings::textSize, 150);
  EXPECT_FLOAT_EQ(TextScale::Get(), 1.5f);
  EXPECT_TRUE(Exists(SettingsFile::fileName));
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"once select.ogg"}));
  for (int odd : {90, 0, -125, 151}) {
    Options().SetTextSize(odd);
    EXPECT_EQ(Settings::textSize, 150) << odd;
  }
  EXPECT_TRUE(Sounds().empty()) << "a refused size is silent";
  Options().ToggleCaptions(true);
  Settings::ResetStatics();
  Launch();
  EXPECT_EQ(Settings::textSize, 150) << "read at the next start";
  EXPECT_TRUE(Settings::captions);
}

TEST_F(OptionsTest, VibrationIsOfferedOnlyWhereTheDeviceCanBuzzAndBuzzesWhenSwitchedOn) {
  for (bool can : {true, false}) {
    SCOPED_TRACE(can);
    OpenOptions();
    Haptics::SetBackend(can ? nullptr : Haptics::None());
    auto row = std::make_shared<SceneObject>("Row");
    world->AddRoot(row);
    Options().vibrationRow = row->Self();
    Options().OpenAccessibility();
    EXPECT_EQ(row->ActiveSelf(), can);
    Options().ToggleVibration(false);
    Options().ToggleVibration(true);
    EXPECT_EQ(Haptics::Recorded(), can ? std::vector<int>{Settings::kDeliveryPulseMs} : std::vector<int>{});
  }
  Haptics::SetBackend(nullptr);
}

}  // namespace
}  // namespace dw::test
