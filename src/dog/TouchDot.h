// TouchDot: the small marker under the pressed pointer. The controller shows it and calls
// SetPosToMouse every frame while the pointer is held, and hides it otherwise.
#pragma once
#include "platform/Behaviour.h"
#include "platform/Describe.h"

namespace dw {

class TouchDot : public Behaviour {
 public:
  static void Describe(TypeBuilder<TouchDot>& t);
  // To the world point under the pointer, keeping the marker's own depth. No camera, no move.
  void SetPosToMouse();
};

}  // namespace dw
