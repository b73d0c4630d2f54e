// DayClock: the game clock and calendar, a HUD element of the controller.
// (Skeleton: the fields the save system needs; the clock's behaviour lives in DayClock.cpp.)
#pragma once
#include "platform/Behaviour.h"
#include "platform/TypeRegistry.h"

namespace dw {

class DayClock : public Behaviour {
 public:
  // Class-wide game time: 24-hour clock, the hour after 23 is 3.
  static inline int hourCount = 6;
  static inline int minuteCount = 0;
  static constexpr int lastDay = 4;

  int calenderDayNum = 0;  // 0 Monday .. 4 Friday, 5 Saturday (after Friday's day change)

  static void Describe(TypeBuilder<DayClock>& t);
  // Calendar day 0, time 6:00, redrawn.
  void GameReset();
  static void ResetStatics();
};

}  // namespace dw
