#include "shell/HelpPanel.h"

#include "platform/Time.h"

namespace dw {

// Held every frame, not once: a pause toggle or a scene load in between sets the scale back to 1.
void HelpPanel::FrameUpdate() { Time::SetScale(0); }

}  // namespace dw
