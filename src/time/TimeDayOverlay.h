// TimeDayOverlay: a full-view world picture that stays centred on the main camera (the day
// clock's time-of-day tints and its two day-change pictures). It keeps its own depth.
#pragma once
#include "platform/Behaviour.h"
#include "platform/Describe.h"

namespace dw {

class TimeDayOverlay : public Behaviour {
 public:
  static void Describe(TypeBuilder<TimeDayOverlay>& t);
  // An overlay is shown in the middle of a frame (the clock's step); without this it would be
  // drawn once at its authored place, a visible flash, before its first late update.
  void Enabled() override { FollowCamera(); }
  // After every part has moved (the camera may follow the dog in its own late update, so this
  // can lag the camera by a frame; the overlays are larger than the view to hide that).
  void LateFrameUpdate() override { FollowCamera(); }

 private:
  void FollowCamera();
};

}  // namespace dw
