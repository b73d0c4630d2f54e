// AnimationSystem: advances every active AnimationController once per frame, after all
// FrameUpdates (so parameters set this frame take effect this frame) and before LateFrameUpdate.
#pragma once
#include <vector>

#include "platform/World.h"

namespace dw {

class AnimationController;

class AnimationSystem : public System {
 public:
  explicit AnimationSystem(World& world) : world_(world) {}
  void AfterUpdate() override;

 private:
  World& world_;
  // The controllers on active objects in tree order, found again only when the tree changed
  // (until then each is still in the tree, so the pointers hold).
  std::vector<AnimationController*> controllers_;
  unsigned long foundAt_ = 0;
  bool found_ = false;
};

}  // namespace dw
