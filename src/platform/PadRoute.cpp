#include "platform/PadRoute.h"

#include <array>
#include <cmath>
#include <numbers>

#include "platform/Input.h"
#include "platform/Keys.h"
#include "platform/Ui.h"
#include "platform/UiSystem.h"
#include "platform/World.h"

namespace dw {
namespace {

size_t At(PadButton b) { return static_cast<size_t>(b); }

// Held since it pressed a control: the same hold is no direction, press or back as well.
std::array<bool, kPadButtons> claimed{};
// What the pad holds of the game's keys, so it lets go of only what it pressed.
constexpr std::array<Key, 4> kArrows = {Key::UP, Key::DOWN, Key::LEFT, Key::RIGHT};
std::array<bool, 4> arrowHeld{};
bool pressHeld = false;

bool Free(PadButton b) { return !claimed[At(b)]; }
bool Down(PadButton b) { return Free(b) && (Gamepad::Held(b) || Gamepad::Pressed(b)); }

void ClaimForControls() {
  bool any = false;
  for (int i = 0; i < kPadButtons; ++i) {
    const auto b = static_cast<PadButton>(i);
    if (!Gamepad::Held(b) && !Gamepad::Pressed(b)) claimed[At(b)] = false;
    any = any || Gamepad::Pressed(b);
  }
  if (!any) return;
  std::vector<Button*> carriers = PadRoute::Carriers();
  for (int i = 0; i < kPadButtons; ++i) {
    const auto b = static_cast<PadButton>(i);
    if (!Gamepad::Pressed(b) || claimed[At(b)]) continue;
    // The topmost one, as a finger pressing where two lie meets the one on top.
    for (auto it = carriers.rbegin(); it != carriers.rend(); ++it) {
      if ((*it)->padButton != b) continue;
      claimed[At(b)] = true;
      (*it)->Click();
      break;
    }
  }
}

// The d-pad, else the stick, as up to two of the four arrows: eight directions.
void HoldArrows() {
  Vec2 d{};
  if (Down(PadButton::DPAD_RIGHT)) d.x += 1;
  if (Down(PadButton::DPAD_LEFT)) d.x -= 1;
  if (Down(PadButton::DPAD_DOWN)) d.y += 1;
  if (Down(PadButton::DPAD_UP)) d.y -= 1;
  if (d.x == 0 && d.y == 0) d = Gamepad::Stick();
  std::array<bool, 4> want{};
  if (d.x != 0 || d.y != 0) {
    const float eighth = std::numbers::pi_v<float> / 4;
    const long sector = (std::lround(std::atan2(-d.y, d.x) / eighth) + 8) % 8;  // 0 right, 2 up
    want = {sector >= 1 && sector <= 3, sector >= 5 && sector <= 7, sector >= 3 && sector <= 5,
            sector == 7 || sector <= 1};
  }
  for (size_t i = 0; i < kArrows.size(); ++i) {
    if (want[i] && !arrowHeld[i]) Keys::Press(kArrows[i], KeySource::PAD);
    if (!want[i] && arrowHeld[i]) Keys::Release(kArrows[i], KeySource::PAD);
    arrowHeld[i] = want[i];
  }
}

}  // namespace

void PadRoute::Update() {
  ClaimForControls();
  HoldArrows();
  if (Free(PadButton::A) && Gamepad::Pressed(PadButton::A)) {
    Keys::Press(Key::PRESS, KeySource::PAD);
    pressHeld = true;
  }
  // Let go in the frame it was pressed in too: the press still counts once (Keys::Pressed).
  if (pressHeld && !Gamepad::Held(PadButton::A)) {
    Keys::Release(Key::PRESS, KeySource::PAD);
    pressHeld = false;
  }
  if (Free(PadButton::B) && Gamepad::Pressed(PadButton::B)) Input::Escape();
}

std::vector<Button*> PadRoute::Carriers() {
  std::vector<Button*> out;
  if (!World::Exists()) return out;
  for (const auto& c : UiSystem::Controls()) {
    if (c.toggle || !c.interactable || c.reach <= 0 || !c.underLayer.empty()) continue;
    auto o = World::Current().Find(c.path);
    auto b = o ? o->Get<Button>() : nullptr;
    if (b && b->padButton != PadButton::NONE) out.push_back(b.Get());
  }
  return out;
}

void PadRoute::ResetStatics() {
  claimed.fill(false);
  arrowHeld.fill(false);
  pressHeld = false;
}

}  // namespace dw
