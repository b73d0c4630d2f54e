#include "platform/UiFocus.h"

#include <algorithm>

#include "platform/Input.h"
#include "platform/Keys.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "platform/UiLayout.h"
#include "platform/UiSystem.h"
#include "platform/World.h"

namespace dw {
namespace {

constexpr size_t kRecent = 8;  // controls remembered for a panel that closes to give back

SceneObject* Found(const std::string& path) {
  if (path.empty() || !World::Exists()) return nullptr;
  auto o = World::Current().Find(path);
  return o ? o.Get() : nullptr;
}

SceneObject* Live(const std::string& path) {
  SceneObject* o = Found(path);
  if (!o || !o->ActiveInHierarchy()) return nullptr;
  if (auto b = o->Get<Button>(); b && b->IsActiveAndEnabled() && b->interactable) return o;
  if (auto t = o->Get<Toggle>(); t && t->IsActiveAndEnabled() && t->interactable) return o;
  return nullptr;
}

bool MarkedFirst(const std::string& path) {
  SceneObject* o = Live(path);
  if (!o) return false;
  if (auto b = o->Get<Button>()) return b->focusFirst;
  auto t = o->Get<Toggle>();
  return t && t->focusFirst;
}

bool In(const std::vector<std::string>& order, const std::string& path) {
  return std::find(order.begin(), order.end(), path) != order.end();
}

// The control a move lands on when none of the order has the focus: the screen's default, else
// the last one focused that is in reach again (a panel closed over it), else the first.
std::string Landing(const std::vector<std::string>& order, const std::vector<std::string>& recent) {
  for (const auto& path : order)
    if (MarkedFirst(path)) return path;
  for (auto it = recent.rbegin(); it != recent.rend(); ++it)
    if (In(order, *it)) return *it;
  return order.front();
}

}  // namespace

// What a finger could press is what a key can: a control mostly covered is out of reach. Two
// controls share a row when their heights overlap by half the shorter one.
std::vector<std::string> UiFocus::Order() {
  std::vector<UiSystem::ControlOnScreen> cs;
  for (auto& c : UiSystem::Controls())
    if (c.interactable && c.reach >= 0.5f && c.underLayer.empty()) cs.push_back(std::move(c));
  std::stable_sort(cs.begin(), cs.end(), [](const auto& a, const auto& b) { return a.rect.y < b.rect.y; });
  std::vector<std::string> out;
  for (size_t row = 0; row < cs.size();) {
    const PixelRect& first = cs[row].rect;
    size_t end = row + 1;
    while (end < cs.size()) {
      const PixelRect& r = cs[end].rect;
      float overlap = std::min(first.y + first.h, r.y + r.h) - std::max(first.y, r.y);
      if (overlap < 0.5f * std::min(first.h, r.h)) break;
      ++end;
    }
    std::stable_sort(cs.begin() + static_cast<long>(row), cs.begin() + static_cast<long>(end),
                     [](const auto& a, const auto& b) { return a.rect.x < b.rect.x; });
    for (size_t i = row; i < end; ++i) out.push_back(cs[i].path);
    row = end;
  }
  return out;
}

void UiFocus::ArrowsWalk() { arrowsWalkFrame_ = Time::Frame(); }

void UiFocus::Focus(const std::string& path) {
  focused_ = path;
  focusedObj_ = path.empty() || !World::Exists() ? Ref<SceneObject>() : World::Current().Find(path);
}

// While the ring shows: a panel's default that came into reach takes the focus; a focused
// control that went out of reach (covered, hidden) hands it on.
void UiFocus::Follow(const std::vector<std::string>& order) {
  for (const auto& path : order)
    if (!In(lastOrder_, path) && MarkedFirst(path) && path != focused_) {
      Focus(path);
      return;
    }
  if (!focused_.empty() && !In(order, focused_) && !order.empty()) Focus(Landing(order, recent_));
}

void UiFocus::Update() {
  tookPress_ = false;
  if (Input::PointerPressed()) shown_ = false;  // back to the pointer: no ring until a key moves it
  // Gone with its scene: a control of the same name in the next scene is another one.
  if (!focused_.empty() && (!focusedObj_ || Found(focused_) != focusedObj_.Get())) {
    focused_.clear();
    focusedObj_ = nullptr;
    recent_.clear();
    shown_ = false;
  }
  const bool arrows = arrowsWalkFrame_ < Time::Frame() - 1;
  const int step = Keys::Pressed(Key::NEXT) || (arrows && (Keys::Pressed(Key::DOWN) || Keys::Pressed(Key::RIGHT))) ? 1
                   : Keys::Pressed(Key::PREVIOUS) || (arrows && (Keys::Pressed(Key::UP) || Keys::Pressed(Key::LEFT)))
                       ? -1
                       : 0;
  const bool press = Keys::Pressed(Key::PRESS);
  if (!shown_ && step == 0 && !press) {
    lastOrder_.clear();
    return;
  }
  auto order = Order();
  if (shown_) Follow(order);
  lastOrder_ = order;
  if (step != 0) {
    if (order.empty()) {
      Focus("");
    } else {
      // The first move after the pointer, or with nothing in reach focused, shows where it starts.
      auto at = std::find(order.begin(), order.end(), focused_);
      const auto n = static_cast<long>(order.size());
      Focus(at == order.end() || !shown_ ? Landing(order, recent_)
                                         : order[static_cast<size_t>(((at - order.begin()) + step + n) % n)]);
      shown_ = true;
      recent_.erase(std::remove(recent_.begin(), recent_.end(), focused_), recent_.end());
      recent_.push_back(focused_);
      if (recent_.size() > kRecent) recent_.erase(recent_.begin());
    }
  }
  if (!press) return;
  SceneObject* o = Live(focused_);
  // A focused control under a panel opened since is out of reach, as it is for a finger.
  if (!o || !In(order, focused_)) return;
  tookPress_ = true;
  if (auto b = o->Get<Button>(); b && b->IsActiveAndEnabled()) {
    b->Click();
  } else if (auto t = o->Get<Toggle>()) {
    t->SetIsOn(!t->isOn);
  }
}

namespace {
// Clicks the first button in `order` that `which` picks; false when none does.
template <class Pick>
bool ClickFirst(const std::vector<std::string>& order, Pick which) {
  for (const std::string& path : order) {
    SceneObject* o = Live(path);
    auto b = o ? o->Get<Button>() : nullptr;
    if (b && b->IsActiveAndEnabled() && which(*b)) {
      b->Click();
      return true;
    }
  }
  return false;
}
}  // namespace

bool UiFocus::ClickReachable(const std::string& operation) {
  return ClickFirst(Order(), [&](const Button& b) { return b.onClick.operation == operation; });
}

bool UiFocus::PressReachable(const std::string& operation) {
  if (!Keys::Pressed(Key::PRESS) || tookPress_ || !ClickReachable(operation)) return false;
  tookPress_ = true;
  return true;
}

bool UiFocus::PressBackButton() {
  return ClickFirst(Order(), [](const Button& b) { return b.pressedByBack; });
}

std::string UiFocus::FocusedPath() { return Live(focused_) ? focused_ : std::string(); }

namespace {
// The ring's line: as thick as the layout is large, so it reads the same on a phone's many pixels.
float RingLine(const SceneObject& o) {
  const Canvas* c = UiLayout::CanvasOf(o);
  return std::max(3.0f, 4.0f * (c ? UiLayout::ScaleOf(*c) : 1.0f));
}
}  // namespace

// Two lines, dark round light, so the focus shows on any background and in grey; drawn round the
// control, but never past the screen's edge, where a control at the edge would lose it.
std::optional<PixelRect> UiFocus::RingRect() {
  if (!shown_) return std::nullopt;
  SceneObject* o = Live(focused_);
  if (!o) return std::nullopt;
  auto rect = UiLayout::RectOf(*o);
  if (!rect) return std::nullopt;
  const float t = RingLine(*o);
  const float sw = static_cast<float>(Screen::Width()), sh = static_cast<float>(Screen::Height());
  float x0 = std::max(0.0f, rect->x - 2 * t), y0 = std::max(0.0f, rect->y - 2 * t);
  float x1 = std::min(sw, rect->x + rect->w + 2 * t), y1 = std::min(sh, rect->y + rect->h + 2 * t);
  if (x1 - x0 < 4 * t || y1 - y0 < 4 * t) return std::nullopt;
  return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

void UiFocus::Draw(Renderer& r) {
  auto outer = RingRect();
  if (!outer) return;
  const float t = RingLine(*Live(focused_));
  auto frame = [&](PixelRect b, Color c) {
    r.FillRect({b.x, b.y, b.w, t}, c);
    r.FillRect({b.x, b.y + b.h - t, b.w, t}, c);
    r.FillRect({b.x, b.y + t, t, b.h - 2 * t}, c);
    r.FillRect({b.x + b.w - t, b.y + t, t, b.h - 2 * t}, c);
  };
  frame(*outer, Color{0.05f, 0.05f, 0.1f, 1});
  frame(PixelRect{outer->x + t, outer->y + t, outer->w - 2 * t, outer->h - 2 * t}, Color{1, 0.92f, 0.3f, 1});
}

void UiFocus::ResetStatics() {
  focused_.clear();
  focusedObj_ = nullptr;
  recent_.clear();
  lastOrder_.clear();
  shown_ = tookPress_ = false;
  arrowsWalkFrame_ = -10;
}

}  // namespace dw
