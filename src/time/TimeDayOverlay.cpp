#include "time/TimeDayOverlay.h"

#include <algorithm>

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
  // Drawn to cover the 16:9 view with a margin; on a wider or taller screen it grows evenly
  // (its picture keeps its shape) until it covers that view too.
  Vec2 design = cam->DesignHalfExtents(), view = cam->HalfExtents();
  float grow = std::max({1.0f, view.x / design.x, view.y / design.y});
  Object().SetLocalScale({grow, grow});
}

}  // namespace dw
