#include "time/TimeDayOverlay.h"

#include "platform/Camera.h"
#include "platform/SceneObject.h"
#include "platform/TypeBuilder.h"

namespace dw {

void TimeDayOverlay::Describe(TypeBuilder<TimeDayOverlay>&) {}

void TimeDayOverlay::FollowCamera() {
  Ref<Camera> cam = Camera::Main();
  if (!cam) return;
  Vec3 c = cam->Object().Position();
  Vec3 p = Object().Position();
  Object().SetPosition({c.x, c.y, p.z});
}

}  // namespace dw
