// TimeDayOverlay: a full-view world picture that stays centred on the main camera (the day
// clock's time-of-day tints and its two day-change pictures). It keeps its own depth.
#pragma once
#include "platform/Behaviour.h"
#include "platform/TypeRegistry.h"

namespace dw {

class TimeDayOverlay : public Behaviour {
 public:
  static void Describe(TypeBuilder<TimeDayOverlay>& t);
  // After every part has moved (the camera follows the dog in its own late update, so this may
  // lag the camera by one frame; the overlays are larger than the view to hide that).
  void LateFrameUpdate() override;
};

}  // namespace dw
