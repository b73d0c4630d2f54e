// NightLight: a lamp's or a window's glow that is lit only in the evening hours, drawn above the
// evening wash so a lit window reads as light in the dark rather than as a dimmed picture. It
// switches the Sprite on its own object, so the object itself stays live to keep watching the
// clock.
#pragma once
#include "platform/Behaviour.h"
#include "platform/Describe.h"

namespace dw {

class NightLight : public Behaviour {
 public:
  int fromHour = 20;  // lit from this hour of the day clock...
  int toHour = 24;    // ...until before this one (may wrap past midnight: 20 to 6)

  static void Describe(TypeBuilder<NightLight>& t);
  void Started() override { Update(); }
  void FrameUpdate() override { Update(); }
  bool Lit() const;

 private:
  void Update();
};

}  // namespace dw
