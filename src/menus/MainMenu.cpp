#include "menus/MainMenu.h"

#include "dog/PlayerDog.h"
#include "menus/MenuCalls.h"
#include "menus/OptionsMenu.h"
#include "persistence/SaveSystem.h"
#include "platform/Time.h"
#include "platform/TypeBuilder.h"
#include "platform/Ui.h"
#include "shell/SceneNames.h"
#include "shell/WeekTexts.h"
#include "time/DayClock.h"

namespace dw {

void MainMenu::Describe(TypeBuilder<MainMenu>& t) {
  t.Field("playLabel", &MainMenu::playLabel)
      .Field("continueLabel", &MainMenu::continueLabel)
      .Field("continueDayText", &MainMenu::continueDayText);
  t.Op("PlayGame", &MainMenu::PlayGame)
      .Op("GotoOptionsMenu", &MainMenu::GotoOptionsMenu)
      .Op("GotoTrainingGame", &MainMenu::GotoTrainingGame)
      .Op("GotoCreditsMenu", &MainMenu::GotoCreditsMenu)
      .Op("StartMonday", &MainMenu::StartMonday)
      .Op("StartTuesday", &MainMenu::StartTuesday)
      .Op("StartWednesday", &MainMenu::StartWednesday)
      .Op("StartThursday", &MainMenu::StartThursday)
      .Op("StartFriday", &MainMenu::StartFriday);
}

void MainMenu::Started() {
  // A request left by a training given up on its way back here: only the next button decides.
  SaveSystem::restoreDayAndMood = false;
  SaveSystem::LoadDataOptions();
  SaveSystem::LoadDataPlayer();
  if (!OptionsMenu::musicVolumeOn && HudGroupObj::staticThis) HudGroupObj::staticThis->StopMusic();
  LabelPlay();
}

void MainMenu::LabelPlay() {
  HudGroupObj* hud = HudGroupObj::staticThis.Get();
  // A continue starts the stored day afresh at 6:00 (PlayOrContinue), so it names that morning.
  const bool continuing = hud && hud->playerProgress > 0;
  if (playLabel) playLabel->SetActive(!continuing);
  if (continueLabel) continueLabel->SetActive(continuing);
  if (continuing && continueDayText) {
    const int day = hud->dayClock ? hud->dayClock->calenderDayNum : 0;
    continueDayText->text = WeekTexts::Morning(day);
  }
}

void MainMenu::FrameUpdate() {
  // The scene-loaded handler showed the HUD and set time running; the title holds both off.
  if (HudGroupObj::staticThis) HudGroupObj::staticThis->SetMenuUse();
  Time::SetScale(0);
}

void MainMenu::PlayOrContinue() {
  HudGroupObj* hud = HudGroupObj::staticThis.Get();
  if (!hud || hud->playerProgress <= 0) {
    menu::Load(SceneNames::cutsceneOpening);
    return;
  }
  menu::Load(HudGroupObj::sceneNameHouse);
  if (hud->dayClock) hud->dayClock->GameReset();
  // Only a continue (or a chosen day) may take the day and mood from the house's level file.
  SaveSystem::restoreDayAndMood = true;
  hud->LoadNeeded();
}

void MainMenu::PlayGame() {
  menu::SelectSound();
  PlayOrContinue();
}

void MainMenu::GotoOptionsMenu() {
  menu::SelectSound();
  menu::Load(SceneNames::optionsMenu);
}

void MainMenu::GotoTrainingGame() {
  menu::SelectSound();
  menu::Load(SceneNames::tricksMinigame);
  // The training hands over to the house: it comes back on the stored day and mood (at the
  // after-training evening), not on whatever the training left on the meter.
  SaveSystem::restoreDayAndMood = true;
}

void MainMenu::GotoCreditsMenu() {
  menu::SelectSound();
  menu::Load(SceneNames::creditsScene);
}

void MainMenu::StartDay(int dayIndex) {
  menu::SelectSound();
  HudGroupObj::forceDayIndex = dayIndex;
  CheatStartDay();
}

void MainMenu::StartMonday() { StartDay(0); }
void MainMenu::StartTuesday() { StartDay(1); }
void MainMenu::StartWednesday() { StartDay(2); }
void MainMenu::StartThursday() { StartDay(3); }
void MainMenu::StartFriday() { StartDay(4); }

void MainMenu::CheatStartDay() {
  menu::Load(HudGroupObj::sceneNameHouse);
  // The mood stored with the house comes back; the forced day then replaces the stored day.
  SaveSystem::restoreDayAndMood = true;
  if (PlayerDog::staticThis) PlayerDog::staticThis->HackResetStartPos();
}

}  // namespace dw
