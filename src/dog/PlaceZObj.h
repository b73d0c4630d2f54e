// PlaceZObj: a free-standing piece of scenery that sorts with the characters: sorting order 5 and
// depth = y, so whoever stands lower on the screen is drawn in front of it.
#pragma once
#include "platform/Behaviour.h"
#include "platform/Describe.h"

namespace dw {

class PlaceZObj : public Behaviour {
 public:
  static void Describe(TypeBuilder<PlaceZObj>&) {}
  void Started() override;
};

}  // namespace dw
