#include "platform/Camera.h"

#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/TypeBuilder.h"

namespace dw {

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Field("orthographicSize", &Camera::orthographicSize)
      .Field("aspect", &Camera::aspect)
      .Field("background", &Camera::background)
      .Field("isMain", &Camera::isMain);
}

void Camera::Enabled() {
  if (!isMain) return;
  for (auto& c : Object().Components())
    if (c.get() == this) main_ = std::static_pointer_cast<Camera>(c);
}

void Camera::Disabled() {
  if (main_.lock().get() == this) main_.reset();
}

Ref<Camera> Camera::Main() {
  auto p = main_.lock();
  if (!p || !p->IsPresent()) return {};
  return Ref<Camera>(p);
}

ScreenRect Camera::Viewport() const {
  float sw = static_cast<float>(Screen::Width()), sh = static_cast<float>(Screen::Height());
  float a = aspect > 0 ? aspect : sw / sh;
  ScreenRect r;
  if (sw / sh > a) {
    r.h = sh;
    r.w = sh * a;
  } else {
    r.w = sw;
    r.h = sw / a;
  }
  r.x = (sw - r.w) * 0.5f;
  r.y = (sh - r.h) * 0.5f;
  return r;
}

float Camera::PixelsPerUnit() const { return Viewport().h / (2 * orthographicSize); }

Vec2 Camera::ScreenToWorld(Vec2 p) const {
  ScreenRect v = Viewport();
  float ppu = PixelsPerUnit();
  Vec3 c = Object().Position();
  return {c.x + (p.x - (v.x + v.w * 0.5f)) / ppu, c.y - (p.y - (v.y + v.h * 0.5f)) / ppu};
}

Vec2 Camera::WorldToScreen(Vec2 w) const {
  ScreenRect v = Viewport();
  float ppu = PixelsPerUnit();
  Vec3 c = Object().Position();
  return {v.x + v.w * 0.5f + (w.x - c.x) * ppu, v.y + v.h * 0.5f - (w.y - c.y) * ppu};
}

}  // namespace dw
