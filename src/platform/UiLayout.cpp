/*
 * Works out where UI objects lie in screen pixels and the order they draw in. RectOf climbs to the
 * nearest enabled canvas, resolves the parent's rectangle by calling itself, trims it to the safe
 * area and places the object at the canvas's scale. Nothing is cached, so each call sees the
 * current screen and hierarchy.
 */
#include "platform/UiLayout.h"

#include <algorithm>
#include <functional>

#include "platform/Screen.h"
#include "platform/World.h"

namespace dw {
namespace {
Canvas* CanvasOn(const SceneObject& o) {
  auto c = o.Get<Canvas>();
  return c && c->IsEnabled() ? c.Get() : nullptr;
}
}  // namespace

Canvas* UiLayout::CanvasOf(const SceneObject& o) {
  for (const SceneObject* p = &o; p; p = p->Parent())
    if (Canvas* c = CanvasOn(*p)) return c;
  return nullptr;
}

float UiLayout::ScaleOf(const Canvas& c) {
  if (!(c.referenceResolution.x > 0) || !(c.referenceResolution.y > 0)) return 1;
  float sw = static_cast<float>(Screen::Width()), sh = static_cast<float>(Screen::Height());
  float rw = c.referenceResolution.x, rh = c.referenceResolution.y;
  // Held upright, the reference turns on its side: its short side spans the screen's short side,
  // so the HUD keeps the size it has in landscape instead of shrinking to fit the long side.
  if ((sw < sh) != (rw < rh)) std::swap(rw, rh);
  // The smaller ratio makes the whole reference fit. A 1280x720 reference on a 720x1280 screen was
  // turned above, so this gives 1, not 0.5625.
  return std::min(sw / rw, sh / rh);
}

PixelRect UiLayout::SafeFrame(const PixelRect& r) {
  const SafeInsets& in = Screen::Insets();
  float left = std::max(r.x, in.left), top = std::max(r.y, in.top);
  float right = std::min(r.x + r.w, static_cast<float>(Screen::Width()) - in.right);
  float bottom = std::min(r.y + r.h, static_cast<float>(Screen::Height()) - in.bottom);
  // A rectangle lying wholly under an inset would get a negative size here, so it is given back
  // untrimmed.
  if (right <= left || bottom <= top) return r;
  return {left, top, right - left, bottom - top};
}

std::optional<PixelRect> UiLayout::RectOf(const SceneObject& o) {
  Canvas* canvas = CanvasOf(o);
  auto rect = o.Get<UiRect>();
  if (!canvas || !rect) return std::nullopt;
  PixelRect parent{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  if (&o != &canvas->Object()) {
    for (const SceneObject* p = o.Parent(); p && p != &canvas->Object(); p = p->Parent())
      if (p->Get<UiRect>()) {
        // The dereference holds: p has a UiRect and lies below the same canvas, so RectOf finds
        // both.
        parent = *RectOf(*p);
        break;
      }
  } else {
    return parent;  // the canvas's own rectangle is the screen
  }
  // Tested before the trim, so a stretched element also covers the area under the insets.
  if (rect->stretch) return parent;
  parent = SafeFrame(parent);
  float s = ScaleOf(*canvas);
  float w = rect->size.x * s, h = rect->size.y * s;
  // With a parent 1280 wide at x 0, scale 2, anchor 1, offset -10, pivot 1 and size 100, ax is
  // 1260, w is 200 and the left edge lands at 1060.
  float ax = parent.x + rect->anchor.x * parent.w + rect->offset.x * s;
  float ay = parent.y + rect->anchor.y * parent.h + rect->offset.y * s;
  return PixelRect{ax - rect->pivot.x * w, ay - rect->pivot.y * h, w, h};
}

std::vector<Canvas*> UiLayout::CanvasesInDrawOrder(const World& w) {
  std::vector<Canvas*> out;
  for (auto& c : w.FindAll<Canvas>())
    if (c->IsEnabled()) out.push_back(c.Get());
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

std::vector<SceneObject*> UiLayout::Elements(const Canvas& c) {
  std::vector<SceneObject*> out;
  std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
    if (!o.ActiveInHierarchy()) return;
    // A nested enabled canvas is left out with its subtree, since it has its own place in
    // CanvasesInDrawOrder.
    if (&o != &c.Object() && CanvasOn(o)) return;
    out.push_back(&o);
    for (auto& ch : o.Children()) visit(*ch);
  };
  visit(c.Object());
  return out;
}

}  // namespace dw
