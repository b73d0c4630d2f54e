// ClockSundial: a marker on the sundial pictures of the HUD clock. No fields, no behaviour.
#pragma once
#include "platform/Behaviour.h"
#include "platform/Describe.h"

namespace dw {

class ClockSundial : public Behaviour {
 public:
  static void Describe(TypeBuilder<ClockSundial>& t);
};

}  // namespace dw
