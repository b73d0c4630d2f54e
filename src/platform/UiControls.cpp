// The controls a player can see and press, read back from the same layout and hit test that route
// presses, so a test of where controls lie tests what a finger meets.
#include "platform/Screen.h"
#include "platform/UiLayout.h"
#include "platform/UiSystem.h"

namespace dw {
namespace {

Behaviour* LiveControl(const SceneObject& o) {
  if (auto b = o.Get<Button>(); b && b->IsActiveAndEnabled()) return b.Get();
  if (auto t = o.Get<Toggle>(); t && t->IsActiveAndEnabled()) return t.Get();
  return nullptr;
}

// A layer that takes every press on the screen: the dimming behind a pause menu or a question.
bool CoversTheScreen(const SceneObject& o) {
  auto img = o.Get<FillImage>();
  if (!img || !img->IsActiveAndEnabled() || !img->raycastTarget) return false;
  auto r = UiLayout::RectOf(o);
  return r && r->x <= 0 && r->y <= 0 && r->x + r->w >= static_cast<float>(Screen::Width()) &&
         r->y + r->h >= static_cast<float>(Screen::Height());
}

}  // namespace

std::vector<UiSystem::ControlOnScreen> UiSystem::Controls() {
  std::vector<ControlOnScreen> out;
  if (!World::Exists()) return out;
  std::vector<SceneObject*> drawn;
  for (Canvas* canvas : UiLayout::CanvasesInDrawOrder(World::Current()))
    for (SceneObject* o : UiLayout::Elements(*canvas)) drawn.push_back(o);
  for (size_t at = 0; at < drawn.size(); ++at) {
    SceneObject& o = *drawn[at];
    Behaviour* control = LiveControl(o);
    auto rect = control ? UiLayout::RectOf(o) : std::nullopt;
    if (!rect) continue;
    ControlOnScreen c;
    c.path = o.Path();
    auto toggle = o.Get<Toggle>();
    c.toggle = toggle && control == toggle.Get();
    c.interactable = c.toggle ? toggle->interactable : o.Get<Button>()->interactable;
    c.rect = *rect;
    constexpr int kGrid = 5;
    int reached = 0;
    for (int i = 0; i < kGrid; ++i)
      for (int j = 0; j < kGrid; ++j) {
        Vec2 p{rect->x + rect->w * (static_cast<float>(i) + 0.5f) / kGrid,
               rect->y + rect->h * (static_cast<float>(j) + 0.5f) / kGrid};
        auto hit = HitTest(p);
        if (hit && hit->control == control) {
          ++reached;
        } else if (hit && c.coveredBy.empty()) {
          c.coveredBy = hit->control ? hit->control->Object().Path() : hit->element->Path();
        }
      }
    c.reach = static_cast<float>(reached) / (kGrid * kGrid);
    for (size_t above = at + 1; above < drawn.size() && c.underLayer.empty(); ++above)
      if (CoversTheScreen(*drawn[above])) c.underLayer = drawn[above]->Path();
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace dw
