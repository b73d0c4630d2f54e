/*
 * Maps between world units and screen pixels for a view that fills the whole screen. PixelsPerUnit
 * sets the scale from the screen's shape, HalfExtents follows from it, and both conversions
 * combine that scale with ViewCentre, so they stay inverses of each other. A class-wide weak
 * pointer remembers the main camera, set on enabling and dropped on disabling.
 */
#include "platform/Camera.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/TypeBuilder.h"

namespace dw {

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Field("orthographicSize", &Camera::orthographicSize)
      .Field("aspect", &Camera::aspect)
      .Field("portraitWidth", &Camera::portraitWidth)
      .Field("background", &Camera::background)
      .Field("ground", &Camera::ground)
      .Field("groundBelow", &Camera::groundBelow, FieldRange{-100000, 100000})
      .Field("portraitMaxHeight", &Camera::portraitMaxHeight, FieldRange{0, 100000})
      .Field("portraitKeepBottom", &Camera::portraitKeepBottom)
      .Field("portraitBottom", &Camera::portraitBottom, FieldRange{-100000, 100000})
      .Field("isMain", &Camera::isMain);
}

void Camera::Enabled() {
  if (!isMain) return;
  // The weak pointer needs the shared owner, which the object's component list holds, so the
  // camera looks itself up there.
  for (auto& c : Object().Components())
    if (c.get() == this) main_ = std::static_pointer_cast<Camera>(c);
}

void Camera::Disabled() {
  // A camera enabled later may have taken over; then it stays the main one.
  if (main_.lock().get() == this) main_.reset();
}

Ref<Camera> Camera::Main() {
  auto p = main_.lock();
  if (!p || !p->IsPresent()) return {};
  return Ref<Camera>(p);
}

ScreenRect Camera::Viewport() const {
  return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

float Camera::PixelsPerUnit() const {
  float sw = static_cast<float>(Screen::Width()), sh = static_cast<float>(Screen::Height());
  float half = orthographicSize > 0 ? orthographicSize : 1;
  // A wide or square screen fits the height: 1080 pixels at orthographicSize 5 give 108 pixels a
  // unit.
  if (sw >= sh) return sh / (2 * half);
  float across = portraitWidth > 0 ? portraitWidth : 2 * half;
  float ppu = sw / across;
  // The larger scale wins, which caps the visible height. On a 1080 by 1920 screen, portraitWidth
  // 10 gives 108; a portraitMaxHeight of 16 raises it to 120, so 9 units show across instead of
  // 10.
  if (portraitMaxHeight > 0) ppu = std::max(ppu, sh / portraitMaxHeight);
  return ppu;
}

Vec2 Camera::HalfExtents() const {
  float ppu = PixelsPerUnit();
  return {static_cast<float>(Screen::Width()) / (2 * ppu), static_cast<float>(Screen::Height()) / (2 * ppu)};
}

Vec2 Camera::DesignHalfExtents() const {
  float half = orthographicSize > 0 ? orthographicSize : 1;
  return {half * (aspect > 0 ? aspect : 16.0f / 9.0f), half};
}

Vec2 Camera::KeepInBounds(Vec2 target, Vec2 min, Vec2 max) const {
  Vec2 design = DesignHalfExtents(), half = HalfExtents();
  // The bounds are meant for the centre of a design-sized view, so they are widened by its half
  // size and narrowed by that of the real view. For bounds 0 to 10, a design half of 8 and a view
  // half of 6, the centre may go from -2 to 12.
  auto axis = [](float t, float lo, float hi, float designHalf, float viewHalf) {
    if (hi < lo) std::swap(lo, hi);
    // The seen region is [lo - designHalf, hi + designHalf]; the centre keeps viewHalf inside it.
    float from = lo - designHalf + viewHalf, to = hi + designHalf - viewHalf;
    // The view is larger than the region, so it is centred; std::clamp would also need from <= to.
    if (from > to) return (lo + hi) * 0.5f;
    return std::clamp(t, from, to);
  };
  return {axis(target.x, min.x, max.x, design.x, half.x), axis(target.y, min.y, max.y, design.y, half.y)};
}

Vec2 Camera::ViewCentre() const {
  Vec3 at = Object().Position();
  // Puts the view's lower edge at portraitBottom whatever the object's y: a bottom of -3 with a
  // half height of 8 centres on 5.
  if (portraitKeepBottom && Screen::Width() < Screen::Height()) return {at.x, portraitBottom + HalfExtents().y};
  return {at.x, at.y};
}

Vec2 Camera::ScreenToWorld(Vec2 p) const {
  float ppu = PixelsPerUnit();
  Vec2 c = ViewCentre();
  float cx = static_cast<float>(Screen::Width()) * 0.5f, cy = static_cast<float>(Screen::Height()) * 0.5f;
  // Pixels count downwards and world y upwards, hence the minus.
  return {c.x + (p.x - cx) / ppu, c.y - (p.y - cy) / ppu};
}

Vec2 Camera::WorldToScreen(Vec2 w) const {
  float ppu = PixelsPerUnit();
  Vec2 c = ViewCentre();
  float cx = static_cast<float>(Screen::Width()) * 0.5f, cy = static_cast<float>(Screen::Height()) * 0.5f;
  return {cx + (w.x - c.x) * ppu, cy - (w.y - c.y) * ppu};
}

}  // namespace dw
