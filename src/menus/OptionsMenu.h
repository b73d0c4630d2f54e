// OptionsMenu: the options screen. The two sound switches are class-wide so every part can test
// them; they are read from the options file by the main menu and written when this screen is left
// with its back button. The progress reset asks for three clicks on its confirmation panel.
// Its accessibility panel sets the Settings (text size, reduced motion, captions, vibration), each
// written to the settings file the moment it changes.
#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace dw {

class Toggle;
class TextLabel;

class OptionsMenu : public Behaviour {
 public:
  static inline bool sfxVolumeOn = true;    // effects and ambience
  static inline bool musicVolumeOn = true;  // music
  Ref<Toggle> toggleSFX;
  Ref<Toggle> toggleMusic;
  Ref<SceneObject> holdResetButton;  // the confirmation panel; may be absent
  Ref<TextLabel> resetClickText;
  Ref<SceneObject> accessPanel;                 // the accessibility panel; may be absent
  std::vector<Ref<SceneObject>> textSizeMarks;  // shown on the chosen text size, one per choice
  Ref<Toggle> toggleReducedMotion;
  Ref<Toggle> toggleCaptions;
  Ref<Toggle> toggleVibration;
  Ref<SceneObject> vibrationRow;  // left out where the device cannot buzz

  static void Describe(TypeBuilder<OptionsMenu>& t);
  static void ResetStatics();

  void Started() override;

  void ResetGameProgressStart();
  void ReallyResetClick();
  // Bound to the switches, which pass their new value.
  void ToggleSfxVolume(bool on);
  void ToggleMusicVolume(bool on);
  void OpenAccessibility();
  void CloseAccessibility();
  // Bound to the three size buttons, which pass 100, 125 or 150; any other number is refused.
  void SetTextSize(int percent);
  void ToggleReducedMotion(bool on);
  void ToggleCaptions(bool on);
  void ToggleVibration(bool on);
  void PlayGame();
  void BacktoMainMenu();
  void GotoOptionsMenu();
  void GotoCreditsMenu();
  // The language button: the next of the game's languages, shown at once on every label.
  void NextLanguage();

  int ResetClicksLeft() const { return resetClick; }

 private:
  void ShowCount();
  void ShowSettings();
  void SettingChanged();
  int resetClick = 3;  // clicks still needed to reset
};

}  // namespace dw
