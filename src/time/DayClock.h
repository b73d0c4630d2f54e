// DayClock: the game clock and calendar, a HUD element of the controller.
// (Skeleton: the fields the save system needs; the clock's behaviour lives in DayClock.cpp.)
// Stand-in operations for the controller's tests until the clock itself lands.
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
  bool pausedTime = false;
  bool dayChangeOverlayOn = false;

  static void Describe(TypeBuilder<DayClock>& t);
  // Calendar day 0, time 6:00, redrawn.
  void GameReset();
  static void ResetStatics();

  static bool NPC_ComingHome() { return hourCount == 17 && minuteCount < 30; }
  static bool NPC_TimeForBedIris() { return hourCount >= 21; }
  static bool DayIsOverForceLoadHome() { return hourCount >= 23 && minuteCount >= 45; }
  static bool DayIsOverForceChange() { return hourCount >= 23 && minuteCount >= 50; }
  void SetPaused(bool value) { pausedTime = value; }
  void SetDayChangeOverlay(bool turnOn) { dayChangeOverlayOn = turnOn; }
  void SetNextDay();
  void ForceDay(int dayIndex) { calenderDayNum = dayIndex; hourCount = 6; minuteCount = 0; }
  void SetAfterTraining() { hourCount = 20; minuteCount = 1; }
  void FinishLoadData() {}
};

}  // namespace dw
