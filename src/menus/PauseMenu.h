// PauseMenu: the pause panel of the HUD, shown by the controller's PauseGame. Its buttons resume
// the game, leave for the main menu or quit (not on a page, which cannot close its tab).
#pragma once
#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace dw {

class PauseMenu : public Behaviour {
 public:
  static void Describe(TypeBuilder<PauseMenu>& t);
  void Enabled() override;
  // Hides the panel, then resumes.
  void UnpauseGame();
  // Clock running, time scale 1, a live trick game shows its canvas again.
  static void UnPauseGameInner();
  void GotoMainMenu();

  Ref<SceneObject> quitButton;
};

}  // namespace dw
