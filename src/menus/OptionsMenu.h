// OptionsMenu: the options screen. The two sound switches are class-wide so every part can test
// them; they are read from the options file by the main menu and written when this screen is left
// with its back button. The progress reset asks for three clicks on its confirmation panel.
#pragma once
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

  static void Describe(TypeBuilder<OptionsMenu>& t);
  static void ResetStatics() { sfxVolumeOn = musicVolumeOn = true; }

  void Started() override;

  void ResetGameProgressStart();
  void ReallyResetClick();
  // Bound to the switches, which pass their new value.
  void ToggleSfxVolume(bool on);
  void ToggleMusicVolume(bool on);
  void PlayGame();
  void BacktoMainMenu();
  void GotoOptionsMenu();
  void GotoCreditsMenu();
  // The language button: the next of the game's languages, shown at once on every label.
  void NextLanguage();

  int ResetClicksLeft() const { return resetClick; }

 private:
  void ShowCount();
  int resetClick = 3;  // clicks still needed to reset
};

}  // namespace dw
