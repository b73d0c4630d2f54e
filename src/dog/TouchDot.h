// TouchDot: the small marker of where the dog is going. The controller calls Follow every frame:
// while the pointer is held the marker sits under it; once it is lifted the marker stays on the
// dog's goal until the dog gets there, so a quick tap still shows where the walk ends.
#pragma once
#include "platform/Behaviour.h"
#include "platform/Describe.h"

namespace dw {

class TouchDot : public Behaviour {
 public:
  static void Describe(TypeBuilder<TouchDot>& t);
  // To the world point under the pointer, keeping the marker's own depth. No camera, no move.
  void SetPosToMouse();
  // Shows the marker under the held pointer, else on the walking dog's goal, else hides it.
  void Follow(bool pointerHeld);
};

}  // namespace dw
