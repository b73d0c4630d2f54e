#include "shell/HouseholdMarkers.h"

#include <algorithm>
#include <cmath>

#include "dog/PlayerDog.h"
#include "npc/GrantNPC.h"
#include "npc/IrisNPC.h"
#include "npc/ThoughtBubble.h"
#include "platform/Camera.h"
#include "platform/Screen.h"
#include "platform/Sprite.h"
#include "platform/TypeBuilder.h"
#include "platform/Ui.h"
#include "platform/UiLayout.h"
#include "shell/HudGroupObj.h"

namespace dw {

void HouseholdMarkers::Describe(TypeBuilder<HouseholdMarkers>& t) {
  t.Field("irisMarker", &HouseholdMarkers::irisMarker)
      .Field("grantMarker", &HouseholdMarkers::grantMarker)
      .Op("WalkToIris", &HouseholdMarkers::WalkToIris)
      .Op("WalkToGrant", &HouseholdMarkers::WalkToGrant);
}

namespace {

// Someone the player can walk to: in the live scene, shown, and the dog out playing too.
bool Walkable(const Behaviour* who) {
  if (!who || !who->Object().ActiveInHierarchy()) return false;
  auto sprite = who->Object().Get<Sprite>();
  if (sprite && !sprite->IsActiveAndEnabled()) return false;
  auto& dog = PlayerDog::staticThis;
  return dog && dog->Object().ActiveInHierarchy();
}

}  // namespace

std::string HouseholdMarkers::ThoughtPicture(const Ref<ThoughtBubble>& bubble) {
  if (!bubble || !bubble->Object().ActiveInHierarchy()) return {};
  for (auto& picture : bubble->itemList)
    if (picture && picture->ActiveSelf())
      if (auto sprite = picture->Get<Sprite>()) return sprite->sprite;
  return {};
}

void HouseholdMarkers::LateFrameUpdate() {
  // Placed after the camera has followed the dog this frame (the dog and camera update first).
  auto iris = IrisNPC::staticThis ? IrisNPC::staticThis.Get() : nullptr;
  auto grant = GrantNPC::staticThis ? GrantNPC::staticThis.Get() : nullptr;
  // Away at work or school they are parked off the map: nobody to point to. Through the night
  // between two days nobody is to be walked to either.
  using HUD = HudGroupObj::STATES;
  const bool night = HudGroupObj::currentState == HUD::DAY_CHANGE || HudGroupObj::currentState == HUD::MORNING_STARTS;
  const bool irisHome = !night && iris && iris->currentState != IrisNPC::STATES::GONE_TO_WORK;
  const bool grantHome = !night && grant && grant->currentState != GrantNPC::STATES::GONE_TO_WORK;
  if (irisMarker)
    Place(*irisMarker, irisHome && Walkable(iris), iris ? iris->Object().Position() : Vec3{},
          iris ? ThoughtPicture(iris->thoughtBubble) : std::string());
  if (grantMarker)
    Place(*grantMarker, grantHome && Walkable(grant), grant ? grant->Object().Position() : Vec3{},
          grant ? ThoughtPicture(grant->thoughtBubble) : std::string());
  // Both on the same stretch of edge: Grant's badge moves along it, clear of Iris's.
  if (irisMarker && grantMarker && irisMarker->ActiveSelf() && grantMarker->ActiveSelf()) {
    auto a = irisMarker->Get<UiRect>(), b = grantMarker->Get<UiRect>();
    if (a && b && Vec2::Distance(a->offset, b->offset) < a->size.x) {
      Vec2 along = edgeSideways_ ? Vec2{0, 1} : Vec2{1, 0};
      Vec2 away = Vec2::Dot(b->offset - a->offset, along) >= 0 ? along : along * -1.0f;
      b->offset = a->offset + away * (a->size.x * 1.1f);
    }
  }
}

void HouseholdMarkers::Place(SceneObject& marker, bool present, Vec3 feet, const std::string& thought) {
  auto cam = Camera::Main();
  auto* canvas = UiLayout::CanvasOf(marker);
  auto rect = marker.Get<UiRect>();
  if (!present || !cam || !canvas || !rect) {
    marker.SetActive(false);
    return;
  }
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  const PixelRect frame = UiLayout::SafeFrame({0, 0, w, h});
  const float scale = UiLayout::ScaleOf(*canvas);
  Vec2 at = cam->WorldToScreen({feet.x, feet.y + headHeight * 0.5f});
  // In view (with a little of them off the edge at most): no marker.
  const float slack = 0.5f * headHeight * std::fabs(cam->WorldToScreen({0, 1}).y - cam->WorldToScreen({0, 0}).y);
  if (at.x >= frame.x - slack && at.x <= frame.x + frame.w + slack && at.y >= frame.y - slack &&
      at.y <= frame.y + frame.h + slack && std::isfinite(at.x) && std::isfinite(at.y)) {
    marker.SetActive(false);
    return;
  }
  if (!std::isfinite(at.x) || !std::isfinite(at.y)) {
    marker.SetActive(false);
    return;
  }
  // From the screen's middle towards them, to where that line leaves the frame the badges keep
  // to: clear of the screen's edges, of the clock and mood panels along the top and of the pause
  // button at the bottom.
  const float x0 = frame.x + edgeInset * scale, x1 = frame.x + frame.w - edgeInset * scale;
  const float y0 = frame.y + topInset * scale, y1 = frame.y + frame.h - bottomInset * scale;
  Vec2 mid{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
  Vec2 half{std::max(1.0f, (x1 - x0) * 0.5f), std::max(1.0f, (y1 - y0) * 0.5f)};
  Vec2 d = at - mid;
  float t = std::min(std::fabs(d.x) > 1e-3f ? half.x / std::fabs(d.x) : 1e9f,
                     std::fabs(d.y) > 1e-3f ? half.y / std::fabs(d.y) : 1e9f);
  Vec2 edge = mid + d * std::min(t, 1.0f);
  marker.SetActive(true);
  rect->anchor = {0, 0};
  rect->pivot = {0.5f, 0.5f};
  rect->offset = {(edge.x - frame.x) / scale, (edge.y - frame.y) / scale};

  // The arrow on the side they are, pointing on.
  const bool sideways = std::fabs(d.x) * half.y >= std::fabs(d.y) * half.x;
  edgeSideways_ = sideways;
  const char* way = sideways ? (d.x > 0 ? "right" : "left") : (d.y > 0 ? "down" : "up");
  Vec2 dir = sideways ? Vec2{d.x > 0 ? 1.0f : -1.0f, 0} : Vec2{0, d.y > 0 ? 1.0f : -1.0f};
  for (size_t i = 0; i < marker.ChildCount(); ++i) {
    auto child = marker.Child(i);
    if (!child) continue;
    auto image = child->Get<FillImage>();
    auto childRect = child->Get<UiRect>();
    if (child->Name() == "Arrow" && image && childRect) {
      image->sprite = std::string("hud/marker-arrow-") + way + ".svg";
      childRect->anchor = {0.5f, 0.5f};
      childRect->pivot = {0.5f, 0.5f};
      childRect->offset = dir * arrowReach;
    } else if (child->Name() == "Thought" && image) {
      child->SetActive(!thought.empty());
      image->sprite = thought;
      // Inwards of the badge, so it never runs off the screen.
      if (childRect) childRect->offset = dir * (-arrowReach * 1.1f);
    }
  }
}

void HouseholdMarkers::WalkTo(Vec3 feet) {
  if (PlayerDog::staticThis) PlayerDog::staticThis->GoTo(feet.XY());
}

void HouseholdMarkers::WalkToIris() {
  if (IrisNPC::staticThis) WalkTo(IrisNPC::staticThis->Object().Position());
}

void HouseholdMarkers::WalkToGrant() {
  if (GrantNPC::staticThis) WalkTo(GrantNPC::staticThis->Object().Position());
}

}  // namespace dw
