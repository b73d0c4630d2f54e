#include "time/DayClock.h"

namespace dw {

void DayClock::Describe(TypeBuilder<DayClock>& t) { t.Field("calenderDayNum", &DayClock::calenderDayNum); }

void DayClock::GameReset() {
  calenderDayNum = 0;
  hourCount = 6;
  minuteCount = 0;
}

void DayClock::ResetStatics() {
  hourCount = 6;
  minuteCount = 0;
}

}  // namespace dw
