/*
 * Marks its object as day-live on creation and later switches it by the flag of the clock's
 * weekday.
 */
#include "shell/DayLivePicker.h"

#include "platform/TypeBuilder.h"
#include "shell/HudGroupObj.h"
#include "time/DayClock.h"

namespace dw {

void DayLivePicker::Describe(TypeBuilder<DayLivePicker>& t) {
  t.Field("liveMonday", &DayLivePicker::liveMonday)
      .Field("liveTuesday", &DayLivePicker::liveTuesday)
      .Field("liveWednesday", &DayLivePicker::liveWednesday)
      .Field("liveThursday", &DayLivePicker::liveThursday)
      .Field("liveFriday", &DayLivePicker::liveFriday)
      .Field("liveSaturday", &DayLivePicker::liveSaturday)
      .Field("liveSunday", &DayLivePicker::liveSunday);
}

// The controller's FindEveryChild collects objects by this tag into dayLiveList.
void DayLivePicker::Created() { Object().SetTag(HudGroupObj::dayLiveTag); }

void DayLivePicker::ToggleForDay(const DayClock& dayClock) {
  // Order must match calenderDayNum, Monday first: day 5 picks liveSaturday.
  const bool days[] = {liveMonday, liveTuesday, liveWednesday, liveThursday, liveFriday, liveSaturday, liveSunday};
  int day = dayClock.calenderDayNum;
  if (day < 0 || day > 6) return;
  Object().SetActive(days[day]);
}

}  // namespace dw
