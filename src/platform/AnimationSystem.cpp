#include "platform/AnimationSystem.h"

#include "platform/Animation.h"
#include "platform/Time.h"

namespace dw {

void AnimationSystem::AfterUpdate() {
  if (!found_ || foundAt_ != world_.TreeVersion()) {
    controllers_.clear();
    for (auto& c : world_.FindAll<AnimationController>()) controllers_.push_back(c.Get());
    foundAt_ = world_.TreeVersion();
    found_ = true;
  }
  // Advancing touches only the controller's own sprite: the tree cannot change in this loop.
  for (AnimationController* c : controllers_)
    if (c->IsActiveAndEnabled()) c->Advance(c->useUnscaledTime ? Time::UnscaledDelta() : Time::Delta());
}

}  // namespace dw
