// Temporary: lets the walking link before the animation controller is implemented. The weak
// definitions give way to the real ones; delete this file once platform/Animation.cpp exists.
#include "platform/Animation.h"

namespace dw {

[[gnu::weak]] void AnimationController::SetFlag(const std::string&, bool) {}
[[gnu::weak]] void AnimationController::SetNumber(const std::string&, float) {}

}  // namespace dw
