#include "platform/AnimationSystem.h"

#include "platform/Animation.h"
#include "platform/Time.h"

namespace dw {

void AnimationSystem::AfterUpdate() {
  for (auto& c : world_.FindAll<AnimationController>())
    if (c && c->IsActiveAndEnabled()) c->Advance(c->useUnscaledTime ? Time::UnscaledDelta() : Time::Delta());
}

}  // namespace dw
