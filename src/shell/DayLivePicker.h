// DayLivePicker: gives a day-live object its weekday flags. The controller switches every
// day-live object of the active scene to the calendar day at each day change and level restore.
#pragma once
#include "platform/Behaviour.h"
#include "platform/Describe.h"

namespace dw {

class DayClock;

class DayLivePicker : public Behaviour {
 public:
  bool liveMonday = true;
  bool liveTuesday = true;
  bool liveWednesday = true;
  bool liveThursday = true;
  bool liveFriday = true;
  bool liveSaturday = true;
  bool liveSunday = true;

  static void Describe(TypeBuilder<DayLivePicker>& t);
  void Created() override;
  // Own object on or off for the clock's day; a day index outside 0..6 changes nothing.
  void ToggleForDay(const DayClock& dayClock);
};

}  // namespace dw
