/*
 * Works out the bubble's rectangle in screen pixels, finds the sideways and downward shift that
 * frees it, and turns that shift back into world units. LateFrameUpdate starts from the authored
 * local position on every frame, so shifts do not add up. Without a sprite or a main camera the
 * bubble stays at that position.
 */
#include "npc/HudClearance.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Screen.h"
#include "platform/Sprite.h"
#include "platform/TypeBuilder.h"
#include "platform/UiLayout.h"
#include "shell/HudGroupObj.h"
#include "time/DayClock.h"
#include "time/EmotionHUDObj.h"

namespace dw {

void HudClearance::Describe(TypeBuilder<HudClearance>& t) { t.Field("gap", &HudClearance::gap, FieldRange{0, 100}); }

void HudClearance::LateFrameUpdate() {
  SceneObject& o = Object();
  if (!homeKnown_) {
    home_ = o.LocalPosition();
    homeKnown_ = true;
  }
  o.SetLocalPosition(home_);
  auto sprite = o.Get<Sprite>();
  auto cam = Camera::Main();
  if (!sprite || !cam) return;

  const float ppu = cam->PixelsPerUnit();
  const Vec3 at = o.Position();
  const Vec2 scale = o.Scale();
  const float w = sprite->size.x * std::fabs(scale.x) * ppu, h = sprite->size.y * std::fabs(scale.y) * ppu;
  const Vec2 c = cam->WorldToScreen({at.x, at.y});
  // Screen y grows downward while the pivot is measured from the bottom: with pivot y 0.25 and
  // height 40, the top edge lies 30 pixels above the pivot point.
  PixelRect r{c.x - sprite->pivot.x * w, c.y - (1 - sprite->pivot.y) * h, w, h};
  const float gapPx = gap * ppu;

  // Sideways into the safe area (a bubble wider than it keeps its left edge in view).
  const SafeInsets& in = Screen::Insets();
  const float left = in.left + gapPx, right = static_cast<float>(Screen::Width()) - in.right - gapPx;
  float dx = 0;
  if (r.x + r.w > right) dx = right - (r.x + r.w);
  if (r.x + dx < left) dx = left - r.x;
  r.x += dx;
  float dy = std::max(0.0f, in.top + gapPx - r.y);

  // Down below every panel it would run under.
  if (auto& hud = HudGroupObj::staticThis) {
    const SceneObject* panels[] = {hud->dayClock ? &hud->dayClock->Object() : nullptr,
                                   hud->emotionObj ? &hud->emotionObj->Object() : nullptr,
                                   hud->alertComingHome ? hud->alertComingHome.Get() : nullptr};
    // Moving below one panel can push the bubble under one already passed, so the list is walked
    // twice.
    for (int pass = 0; pass < 2; ++pass)
      for (const SceneObject* p : panels) {
        if (!p || !p->ActiveInHierarchy()) continue;
        auto pr = UiLayout::RectOf(*p);
        if (!pr) continue;
        const bool across = r.x < pr->x + pr->w && pr->x < r.x + r.w;
        const bool under = r.y + dy < pr->y + pr->h + gapPx && pr->y < r.y + dy + r.h;
        // dy is replaced, not added to: with r.y 10, a panel from 0 to 40 and a gap of 5 it
        // becomes 35, and the top edge lands at 45.
        if (across && under) dy = pr->y + pr->h + gapPx - r.y;
      }
  }
  if (dx != 0 || dy != 0) o.SetPosition({at.x + dx / ppu, at.y - dy / ppu, at.z});
}

}  // namespace dw
