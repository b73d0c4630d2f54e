// HudClearance: keeps a speech or thought bubble where the player can read it. Each frame, after
// the characters have moved, the bubble goes back to where it was authored on its character and is
// then moved as little as needed to lie inside the screen's safe area and clear of the HUD's
// panels (the clock, the mood meter and the home-soon alert), whatever the screen's shape: down
// below a panel it would run under, sideways off an edge it would run over.
#pragma once
#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Math.h"

namespace dw {

class HudClearance : public Behaviour {
 public:
  float gap = 0.1f;  // world units kept between the bubble and a panel or an edge
  static void Describe(TypeBuilder<HudClearance>& t);
  void LateFrameUpdate() override;

 private:
  Vec3 home_;  // the authored local position
  bool homeKnown_ = false;
};

}  // namespace dw
