/*
 * Enables the glow's sprite only while the day clock's hour lies in the lit range.
 */
#include "time/NightLight.h"

#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/TypeBuilder.h"
#include "time/DayClock.h"

namespace dw {

void NightLight::Describe(TypeBuilder<NightLight>& t) {
  t.Field("fromHour", &NightLight::fromHour).Field("toHour", &NightLight::toHour);
}

bool NightLight::Lit() const {
  int h = DayClock::hourCount;
  if (fromHour <= toHour) return fromHour <= h && h < toHour;
  // For 20 to 6, hour 23 passes the first test and hour 3 the second.
  return h >= fromHour || h < toHour;
}

void NightLight::Update() {
  if (auto s = Object().Get<Sprite>()) s->SetEnabled(Lit());
}

}  // namespace dw
