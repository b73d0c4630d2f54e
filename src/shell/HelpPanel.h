// HelpPanel: while the help panel is shown the game stands still; the panel's close control
// calls the controller's CloseHelpPanel, which hides it and lets time run again. Space and Enter
// press that control too, as Escape and the back gesture close the panel.
#pragma once
#include "platform/Behaviour.h"
#include "platform/Describe.h"

namespace dw {

class HelpPanel : public Behaviour {
 public:
  static void Describe(TypeBuilder<HelpPanel>&) {}
  void FrameUpdate() override;
};

}  // namespace dw
