#include "shell/HelpPanel.h"

#include "platform/Time.h"
#include "platform/UiFocus.h"

namespace dw {

// Held every frame, not once: a pause toggle or a scene load in between sets the scale back to 1.
void HelpPanel::FrameUpdate() {
  Time::SetScale(0);
  // Its one button is what Space and Enter mean here, before a key has moved the focus to it.
  UiFocus::PressReachable("CloseHelpPanel");
}

}  // namespace dw
