// TouchDot: the marker under the held pointer. Stand-in with only what the controller calls
// until the dog's marker lands; keep the real class's declarations when the two meet.
#pragma once
#include "platform/Behaviour.h"

namespace dw {

class TouchDot : public Behaviour {
 public:
  int placedCount = 0;  // stand-in only: lets tests see that the controller moved the marker
  void SetPosToMouse() { ++placedCount; }
};

}  // namespace dw
