#include "time/DayClock.h"

#include "shell/HudGroupObj.h"

namespace dw {

void DayClock::Describe(TypeBuilder<DayClock>& t) { t.Field("calenderDayNum", &DayClock::calenderDayNum); }

void DayClock::GameReset() {
  calenderDayNum = 0;
  hourCount = 6;
  minuteCount = 0;
}

void DayClock::SetNextDay() {
  static const int penalty[] = {0, -5, -10, -25, -35, -35, -35, -35};
  calenderDayNum = calenderDayNum + 1 >= 6 ? 5 : calenderDayNum + 1;
  if (HudGroupObj::staticThis && HudGroupObj::staticThis->emotionObj)
    HudGroupObj::staticThis->emotionObj->AddEmotion(penalty[calenderDayNum]);
  hourCount = 6;
  minuteCount = 0;
}

void DayClock::ResetStatics() {
  hourCount = 6;
  minuteCount = 0;
}

}  // namespace dw
