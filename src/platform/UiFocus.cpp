#include "platform/UiFocus.h"

#include <algorithm>
#include <vector>

#include "platform/Input.h"
#include "platform/Keys.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "platform/UiLayout.h"
#include "platform/UiSystem.h"
#include "platform/World.h"

namespace dw {
namespace {

// The controls a press reaches now, in order: what a finger could press is what a key can.
std::vector<std::string> Reachable() {
  std::vector<std::string> out;
  for (const auto& c : UiSystem::Controls())
    if (c.interactable && c.reach > 0 && c.underLayer.empty()) out.push_back(c.path);
  return out;
}

SceneObject* Live(const std::string& path) {
  if (path.empty() || !World::Exists()) return nullptr;
  auto o = World::Current().Find(path);
  if (!o || !o->ActiveInHierarchy()) return nullptr;
  if (auto b = o->Get<Button>(); b && b->IsActiveAndEnabled() && b->interactable) return o.Get();
  if (auto t = o->Get<Toggle>(); t && t->IsActiveAndEnabled() && t->interactable) return o.Get();
  return nullptr;
}

}  // namespace

void UiFocus::ArrowsWalk() { arrowsWalkFrame_ = Time::Frame(); }

void UiFocus::Update() {
  tookPress_ = false;
  if (Input::PointerPressed()) shown_ = false;  // back to the pointer: no ring until a key moves it
  const bool arrows = arrowsWalkFrame_ < Time::Frame() - 1;
  const int step = Keys::Pressed(Key::NEXT) || (arrows && (Keys::Pressed(Key::DOWN) || Keys::Pressed(Key::RIGHT))) ? 1
                   : Keys::Pressed(Key::PREVIOUS) || (arrows && (Keys::Pressed(Key::UP) || Keys::Pressed(Key::LEFT)))
                       ? -1
                       : 0;
  if (step != 0) {
    auto order = Reachable();
    if (order.empty()) {
      focused_.clear();
    } else {
      auto at = std::find(order.begin(), order.end(), focused_);
      const auto n = static_cast<long>(order.size());
      long i = at == order.end() ? (step > 0 ? 0 : n - 1) : ((at - order.begin()) + step + n) % n;
      focused_ = order[static_cast<size_t>(i)];
      shown_ = true;
    }
  }
  if (!Keys::Pressed(Key::PRESS)) return;
  SceneObject* o = Live(focused_);
  if (!o) return;
  // A focused control under a panel opened since is out of reach, as it is for a finger.
  auto order = Reachable();
  if (std::find(order.begin(), order.end(), focused_) == order.end()) return;
  tookPress_ = true;
  if (auto b = o->Get<Button>(); b && b->IsActiveAndEnabled()) {
    b->Click();
  } else if (auto t = o->Get<Toggle>()) {
    t->SetIsOn(!t->isOn);
  }
}

bool UiFocus::ClickReachable(const std::string& operation) {
  for (const std::string& path : Reachable()) {
    SceneObject* o = Live(path);
    auto b = o ? o->Get<Button>() : nullptr;
    if (b && b->IsActiveAndEnabled() && b->onClick.operation == operation) {
      b->Click();
      return true;
    }
  }
  return false;
}

std::string UiFocus::FocusedPath() { return Live(focused_) ? focused_ : std::string(); }

std::optional<PixelRect> UiFocus::RingRect() {
  if (!shown_) return std::nullopt;
  SceneObject* o = Live(focused_);
  if (!o) return std::nullopt;
  return UiLayout::RectOf(*o);
}

// Two rings, dark round light, so the focus shows on any background and in grey.
void UiFocus::Draw(Renderer& r) {
  auto rect = RingRect();
  if (!rect) return;
  auto frame = [&](PixelRect b, float t, Color c) {
    r.FillRect({b.x, b.y, b.w, t}, c);
    r.FillRect({b.x, b.y + b.h - t, b.w, t}, c);
    r.FillRect({b.x, b.y + t, t, b.h - 2 * t}, c);
    r.FillRect({b.x + b.w - t, b.y + t, t, b.h - 2 * t}, c);
  };
  const float t = 4;
  PixelRect outer{rect->x - 2 * t, rect->y - 2 * t, rect->w + 4 * t, rect->h + 4 * t};
  frame(outer, t, Color{0.05f, 0.05f, 0.1f, 1});
  PixelRect inner{rect->x - t, rect->y - t, rect->w + 2 * t, rect->h + 2 * t};
  frame(inner, t, Color{1, 0.92f, 0.3f, 1});
}

void UiFocus::ResetStatics() {
  focused_.clear();
  shown_ = tookPress_ = false;
  arrowsWalkFrame_ = -10;
}

}  // namespace dw
