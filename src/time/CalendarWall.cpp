#include "time/CalendarWall.h"

#include "platform/TypeBuilder.h"
#include "shell/HudGroupObj.h"
#include "time/DayClock.h"

namespace dw {

void CalendarWall::Describe(TypeBuilder<CalendarWall>& t) { t.Field("connected", &CalendarWall::connected); }

void CalendarWall::FrameUpdate() {
  if (connected) return;
  // Without a controller there is no clock to hand the pages to yet; try again next frame.
  auto& hud = HudGroupObj::staticThis;
  if (!hud || !hud->dayClock) return;
  hud->dayClock->ConnectWallCalendar(*this);
  connected = true;
}

}  // namespace dw
