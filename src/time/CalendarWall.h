// CalendarWall: a wall calendar in a level. Its children are the day pages in day order; on its
// first frame it hands them to the day clock, which shows today's page from then on.
#pragma once
#include "platform/Behaviour.h"
#include "platform/Describe.h"

namespace dw {

class CalendarWall : public Behaviour {
 public:
  bool connected = false;  // pages handed to the day clock

  static void Describe(TypeBuilder<CalendarWall>& t);
  void FrameUpdate() override;
};

}  // namespace dw
