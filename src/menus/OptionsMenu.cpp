/*
 * Runs the options screen: sound switches, language, accessibility settings and the guarded reset
 * of progress. Started brings the widgets in line with the stored values; after that each button
 * changes a value and redraws what depends on it. Language and accessibility choices live in
 * Settings and are written to the settings file at once, the latter all through SettingChanged.
 * The two sound switches are flags of this class, and SaveDataOptions runs on the way back to the
 * title.
 */
#include "menus/OptionsMenu.h"

#include <algorithm>
#include <iterator>

#include "menus/MainMenu.h"
#include "menus/MenuCalls.h"
#include "persistence/SaveSystem.h"
#include "persistence/Settings.h"
#include "persistence/SettingsFile.h"
#include "platform/Haptics.h"
#include "platform/Language.h"
#include "platform/Strings.h"
#include "platform/TypeBuilder.h"
#include "platform/Ui.h"
#include "shell/SceneNames.h"

namespace dw {

using Clip = HudGroupObj::AUDIO_CLIP_TYPE;

void OptionsMenu::Describe(TypeBuilder<OptionsMenu>& t) {
  t.Field("toggleSFX", &OptionsMenu::toggleSFX)
      .Field("toggleMusic", &OptionsMenu::toggleMusic)
      .Field("holdResetButton", &OptionsMenu::holdResetButton)
      .Field("resetClickText", &OptionsMenu::resetClickText)
      .Field("accessPanel", &OptionsMenu::accessPanel)
      .Field("textSizeMarks", &OptionsMenu::textSizeMarks)
      .Field("toggleReducedMotion", &OptionsMenu::toggleReducedMotion)
      .Field("toggleCaptions", &OptionsMenu::toggleCaptions)
      .Field("toggleVibration", &OptionsMenu::toggleVibration)
      .Field("vibrationRow", &OptionsMenu::vibrationRow);
  t.Op("ResetGameProgressStart", &OptionsMenu::ResetGameProgressStart)
      .Op("ReallyResetClick", &OptionsMenu::ReallyResetClick)
      .Op("ToggleSfxVolume", &OptionsMenu::ToggleSfxVolume)
      .Op("ToggleMusicVolume", &OptionsMenu::ToggleMusicVolume)
      .Op("OpenAccessibility", &OptionsMenu::OpenAccessibility)
      .Op("CloseAccessibility", &OptionsMenu::CloseAccessibility)
      .Op("SetTextSize", &OptionsMenu::SetTextSize)
      .Op("ToggleReducedMotion", &OptionsMenu::ToggleReducedMotion)
      .Op("ToggleCaptions", &OptionsMenu::ToggleCaptions)
      .Op("ToggleVibration", &OptionsMenu::ToggleVibration)
      .Op("PlayGame", &OptionsMenu::PlayGame)
      .Op("BacktoMainMenu", &OptionsMenu::BacktoMainMenu)
      .Op("GotoOptionsMenu", &OptionsMenu::GotoOptionsMenu)
      .Op("GotoCreditsMenu", &OptionsMenu::GotoCreditsMenu)
      .Op("NextLanguage", &OptionsMenu::NextLanguage);
}

void OptionsMenu::ResetStatics() {
  sfxVolumeOn = musicVolumeOn = true;
  Settings::ResetStatics();
}

// The count doubles as the state of the reset: above zero the text asks and shows the clicks still
// needed, at zero it reports that the reset is done.
void OptionsMenu::ShowCount() {
  if (!resetClickText) return;
  resetClickText->text = resetClick > 0 ? Strings::Format("options.resetAsk", {std::to_string(resetClick)})
                                        : Strings::Text("options.resetDone");
}

void OptionsMenu::Started() {
  if (holdResetButton) holdResetButton->SetActive(false);
  resetClick = 3;
  ShowCount();
  // Showing the stored values is not a change of them: no sound, no music restart.
  if (toggleSFX) toggleSFX->SetIsOnWithoutNotify(sfxVolumeOn);
  if (toggleMusic) toggleMusic->SetIsOnWithoutNotify(musicVolumeOn);
  if (accessPanel) accessPanel->SetActive(false);
  ShowSettings();
  if (HudGroupObj::staticThis) HudGroupObj::staticThis->SetMenuUse();
}

// Reveals the confirm button and starts the count afresh, so a countdown left half way, or one
// already finished, needs all three clicks again.
void OptionsMenu::ResetGameProgressStart() {
  menu::PlaySound(Clip::MENU_RESET_ASK);
  if (holdResetButton) holdResetButton->SetActive(true);
  resetClick = 3;
  ShowCount();
}

void OptionsMenu::ReallyResetClick() {
  // After a finished reset the count stays at 0, so further clicks neither delete again nor replay
  // the sound until ResetGameProgressStart sets it back to 3.
  if (resetClick <= 0) return;
  // From 3, the first click leaves 2 and the second leaves 1, each with the select sound; the
  // third sets 0 and goes on to the deletion with its own sound.
  if (resetClick != 1) {
    menu::SelectSound();
    resetClick -= 1;
  } else {
    resetClick = 0;
  }
  ShowCount();
  if (resetClick > 0) return;
  menu::PlaySound(Clip::MENU_RESET_DONE);
  SaveSystem::DeleteData();
}

void OptionsMenu::NextLanguage() {
  menu::SelectSound();
  auto at = std::find(kLanguages.begin(), kLanguages.end(), Strings::Language());
  // Steps to the following language and wraps at the end: in a list of three, index 2 gives (2 +
  // 1) % 3 = 0. A current language that is not in the list starts again at the first.
  size_t next = at == kLanguages.end() ? 0 : static_cast<size_t>(at - kLanguages.begin() + 1) % kLanguages.size();
  Strings::Select(std::string(kLanguages[next]));
  // Takes the language back from Strings, so the file keeps what is actually in use.
  Settings::language = Strings::Language();
  SettingsFile::Save();
  ShowCount();  // the one text of this screen the code writes
}

void OptionsMenu::ToggleSfxVolume(bool on) {
  sfxVolumeOn = on;
  menu::SelectSound();  // refused by the switch just turned off
}

void OptionsMenu::ToggleMusicVolume(bool on) {
  musicVolumeOn = on;
  // Without the controller only the flag changes. Switching on starts the daytime music, whatever
  // was playing before it was switched off.
  if (HudGroupObj* hud = HudGroupObj::staticThis.Get()) {
    if (on)
      hud->PlayMusic(HudGroupObj::MUSIC_TYPE::DAY_TIME);
    else
      hud->StopMusic();
  }
  menu::SelectSound();
}

void OptionsMenu::ShowSettings() {
  // Mark i belongs to text size i, and the loop stops at the shorter list, so a scene with too few
  // or too many marks is never read out of range.
  for (size_t i = 0; i < textSizeMarks.size() && i < std::size(Settings::kTextSizes); ++i)
    if (textSizeMarks[i]) textSizeMarks[i]->SetActive(Settings::kTextSizes[i] == Settings::textSize);
  // Set without notifying because the toggle handlers end in SettingChanged, which calls this
  // method again; a notification here could loop back into them.
  if (toggleReducedMotion) toggleReducedMotion->SetIsOnWithoutNotify(Settings::reducedMotion);
  if (toggleCaptions) toggleCaptions->SetIsOnWithoutNotify(Settings::captions);
  if (toggleVibration) toggleVibration->SetIsOnWithoutNotify(Settings::vibration);
  if (vibrationRow) vibrationRow->SetActive(Haptics::Supported());
}

// Kept at once: a choice made for comfort must not wait for the back button, nor be lost to a
// closed window or page.
void OptionsMenu::SettingChanged() {
  Settings::Apply();
  SettingsFile::Save();
  ShowSettings();
  menu::SelectSound();
}

void OptionsMenu::OpenAccessibility() {
  menu::SelectSound();
  ShowSettings();
  if (accessPanel) accessPanel->SetActive(true);
}

void OptionsMenu::CloseAccessibility() {
  menu::SelectSound();
  if (accessPanel) accessPanel->SetActive(false);
}

void OptionsMenu::SetTextSize(int percent) {
  // The size comes in as the button's argument. One that is not in kTextSizes is dropped before
  // anything is stored, as no mark could show it.
  if (std::find(std::begin(Settings::kTextSizes), std::end(Settings::kTextSizes), percent) ==
      std::end(Settings::kTextSizes))
    return;
  Settings::textSize = percent;
  SettingChanged();
}

void OptionsMenu::ToggleReducedMotion(bool on) {
  Settings::reducedMotion = on;
  SettingChanged();
}

void OptionsMenu::ToggleCaptions(bool on) {
  Settings::captions = on;
  SettingChanged();
}

void OptionsMenu::ToggleVibration(bool on) {
  Settings::vibration = on;
  SettingChanged();
  // Comes after the setting has been stored and applied, and only on switching on.
  if (on) Haptics::Pulse(Settings::kDeliveryPulseMs);  // what it will feel like
}

void OptionsMenu::PlayGame() {
  // The same decision as the title's play: the options can be opened in the middle of a day, and
  // loading the house straight away would resume at whatever time the clock stood.
  menu::SelectSound();
  MainMenu::PlayOrContinue();
}

void OptionsMenu::BacktoMainMenu() {
  menu::SelectSound();
  menu::Load(SceneNames::mainMenu);
  // The title's Started reads the options back with LoadDataOptions, so they have to be stored
  // before that scene starts.
  SaveSystem::SaveDataOptions();
}

void OptionsMenu::GotoOptionsMenu() {
  menu::SelectSound();
  menu::Load(SceneNames::optionsMenu);
}

void OptionsMenu::GotoCreditsMenu() {
  menu::SelectSound();
  menu::Load(SceneNames::creditsScene);
}

}  // namespace dw
