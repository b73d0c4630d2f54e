// PauseMenu: the pause panel of the HUD, shown by the controller's PauseGame. Its buttons resume
// the game or leave for the main menu.
#pragma once
#include "platform/Behaviour.h"
#include "platform/Describe.h"

namespace dw {

class PauseMenu : public Behaviour {
 public:
  static void Describe(TypeBuilder<PauseMenu>& t);
  // Hides the panel, then resumes.
  void UnpauseGame();
  // Clock running, time scale 1, a live trick game shows its canvas again.
  static void UnPauseGameInner();
  void GotoMainMenu();
};

}  // namespace dw
