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
  return std::min(static_cast<float>(Screen::Width()) / c.referenceResolution.x,
                  static_cast<float>(Screen::Height()) / c.referenceResolution.y);
}

std::optional<PixelRect> UiLayout::RectOf(const SceneObject& o) {
  Canvas* canvas = CanvasOf(o);
  auto rect = o.Get<UiRect>();
  if (!canvas || !rect) return std::nullopt;
  PixelRect parent{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  if (&o != &canvas->Object()) {
    for (const SceneObject* p = o.Parent(); p && p != &canvas->Object(); p = p->Parent())
      if (p->Get<UiRect>()) {
        parent = *RectOf(*p);
        break;
      }
  } else {
    return parent;  // the canvas's own rectangle is the screen
  }
  if (rect->stretch) return parent;
  float s = ScaleOf(*canvas);
  float w = rect->size.x * s, h = rect->size.y * s;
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
    if (&o != &c.Object() && CanvasOn(o)) return;
    out.push_back(&o);
    for (auto& ch : o.Children()) visit(*ch);
  };
  visit(c.Object());
  return out;
}

}  // namespace dw
