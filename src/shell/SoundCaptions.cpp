#include "shell/SoundCaptions.h"

#include <algorithm>

#include "persistence/Settings.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/TypeBuilder.h"
#include "platform/Ui.h"
#include "platform/UiFocus.h"
#include "platform/UiLayout.h"
#include "platform/World.h"
#include "shell/CaptionTexts.h"
#include "shell/HudGroupObj.h"
#include "time/DayClock.h"
#include "time/EmotionHUDObj.h"

namespace dw {
namespace {
constexpr size_t kMostKept = 8;  // what a burst of sounds can queue, whatever the strip shows

float OverlapArea(const PixelRect& a, const PixelRect& b) {
  float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}
}  // namespace

void SoundCaptions::Describe(TypeBuilder<SoundCaptions>& t) {
  t.Field("strip", &SoundCaptions::strip)
      .Field("lines", &SoundCaptions::lines)
      .Field("seconds", &SoundCaptions::seconds, FieldRange{0.1f, 60})
      .Field("margin", &SoundCaptions::margin, FieldRange{0, 1000})
      .Field("padding", &SoundCaptions::padding, FieldRange{0, 1000});
}

void SoundCaptions::Created() {
  if (strip) strip->SetActive(false);
}

void SoundCaptions::Heard(const std::string& clip) {
  if (!Settings::captions) return;
  std::string text = CaptionTexts::For(clip);
  std::erase_if(heard_, [&](const Line& l) { return l.text == text; });
  heard_.push_back({std::move(text), 0});
  if (heard_.size() > kMostKept) heard_.erase(heard_.begin());
}

std::vector<std::string> SoundCaptions::Showing() {
  std::vector<std::string> out;
  for (const Line& l : heard_) out.push_back(l.text);
  return out;
}

void SoundCaptions::LateFrameUpdate() {
  for (Line& l : heard_) l.age += Time::UnscaledDelta();
  std::erase_if(heard_, [&](const Line& l) { return l.age >= seconds || !Settings::captions; });
  // The strip shows the newest lines it has room for.
  while (heard_.size() > lines.size()) heard_.erase(heard_.begin());
  const size_t shown = heard_.size();
  // The strip is as tall as the lines it shows, each line in its authored slot from the top.
  if (auto r = strip ? strip->Get<UiRect>() : Ref<UiRect>(); r && !lines.empty()) {
    if (fullHeight_ <= 0) fullHeight_ = r->size.y;
    const float slot = (fullHeight_ - 2 * padding) / static_cast<float>(lines.size());
    r->size.y = 2 * padding + slot * static_cast<float>(shown);
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i]) continue;
    lines[i]->text = i < shown ? heard_[i].text : "";
    lines[i]->Object().SetActive(i < shown);
  }
  if (strip) strip->SetActive(shown > 0);
  if (shown > 0) Place();
}

// The reference pixels from the top of the screen's safe area to below the HUD's top panels (the
// clock, the mood meter, the home-soon alert) that are shown between `left` and `right` (screen
// pixels): captions never hide them.
float SoundCaptions::BelowHudPanels(float left, float right) const {
  auto& hud = HudGroupObj::staticThis;
  Canvas* canvas = UiLayout::CanvasOf(Object());
  if (!hud || !canvas || !hud->containerObj || !hud->containerObj->ActiveInHierarchy()) return 0;
  const SceneObject* panels[] = {hud->dayClock ? &hud->dayClock->Object() : nullptr,
                                 hud->emotionObj ? &hud->emotionObj->Object() : nullptr,
                                 hud->alertComingHome ? hud->alertComingHome.Get() : nullptr};
  const float top = Screen::Insets().top, scale = UiLayout::ScaleOf(*canvas);
  float below = 0;
  for (const SceneObject* p : panels)
    if (p && p->ActiveInHierarchy())
      if (auto r = UiLayout::RectOf(*p);
          r && r->y < static_cast<float>(Screen::Height()) * 0.5f && r->x < right && left < r->x + r->w)
        below = std::max(below, (r->y + r->h - top) / (scale > 0 ? scale : 1));
  return below;
}

// At the top (below the HUD's panels), unless that covers a control and the bottom does not; else
// wherever it covers the least of them.
void SoundCaptions::Place() {
  auto rect = strip ? strip->Get<UiRect>() : Ref<UiRect>();
  if (!rect) return;
  std::vector<PixelRect> controls;
  // The controls a press or the keys can reach now (not those under a question's dimming).
  if (World::Exists())
    for (const std::string& path : UiFocus::Order())
      if (auto o = World::Current().Find(path))
        if (auto r = UiLayout::RectOf(*o)) controls.push_back(*r);
  rect->anchor = rect->pivot = {0.5f, 0};
  auto across = UiLayout::RectOf(*strip);
  if (!across) return;
  const float topOffset = BelowHudPanels(across->x, across->x + across->w) + margin;
  auto offsetFor = [&](Vec2 anchor) { return Vec2{0, anchor.y == 0 ? topOffset : anchor.y == 1 ? -margin : 0}; };
  float best = -1;
  Vec2 bestAnchor{0.5f, 0};
  for (Vec2 anchor : {Vec2{0.5f, 0}, Vec2{0.5f, 1}, Vec2{0.5f, 0.5f}}) {
    rect->anchor = rect->pivot = anchor;
    rect->offset = offsetFor(anchor);
    auto at = UiLayout::RectOf(*strip);
    if (!at) return;
    float covered = 0;
    for (const PixelRect& c : controls) covered += OverlapArea(*at, c);
    if (covered == 0) return;
    if (best < 0 || covered < best) {
      best = covered;
      bestAnchor = anchor;
    }
  }
  rect->anchor = rect->pivot = bestAnchor;
  rect->offset = offsetFor(bestAnchor);
}

}  // namespace dw
