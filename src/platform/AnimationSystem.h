// AnimationSystem: advances every active AnimationController once per frame, after all
// FrameUpdates (so parameters set this frame take effect this frame) and before LateFrameUpdate.
#pragma once
#include "platform/World.h"

namespace dw {

class AnimationSystem : public System {
 public:
  explicit AnimationSystem(World& world) : world_(world) {}
  void AfterUpdate() override;

 private:
  World& world_;
};

}  // namespace dw
