/*
 * Keeps the state of the connected pads in a fixed set of slots and lets the game read them as if
 * they were one. Backend calls change one pad, found by its id, and return an empty string or the
 * reason for refusing. Held and Stick look across all pads, while the presses of a frame are kept
 * in one shared array that BeginFrame clears, so it has to run before the new frame's events come
 * in.
 */
#include "platform/Gamepad.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace dw {

std::optional<PadButton> PadButtonNamed(const std::string& name) {
  static const std::pair<const char*, PadButton> kNames[] = {
      {"a", PadButton::A},
      {"b", PadButton::B},
      {"x", PadButton::X},
      {"y", PadButton::Y},
      {"back", PadButton::BACK},
      {"start", PadButton::START},
      {"lb", PadButton::LEFT_SHOULDER},
      {"rb", PadButton::RIGHT_SHOULDER},
      {"up", PadButton::DPAD_UP},
      {"down", PadButton::DPAD_DOWN},
      {"left", PadButton::DPAD_LEFT},
      {"right", PadButton::DPAD_RIGHT},
  };
  for (const auto& [n, b] : kNames)
    if (name == n) return b;
  return std::nullopt;
}

std::optional<PadAxis> PadAxisNamed(const std::string& name) {
  if (name == "left-x") return PadAxis::LEFT_X;
  if (name == "left-y") return PadAxis::LEFT_Y;
  return std::nullopt;
}

namespace {

struct Pad {
  int id = -1;  // -1: the slot is free
  std::array<bool, kPadButtons> held{};
  std::array<float, kPadAxes> axis{};
};
std::array<Pad, Gamepad::kMaxPads> pads_{};
std::array<bool, kPadButtons> pressed_{};

Pad* Find(int id) {
  // Free slots hold -1, so without the test on id a lookup of -1 would return a free slot as a
  // connected pad.
  for (Pad& p : pads_)
    if (p.id == id && id >= 0) return &p;
  return nullptr;
}

bool Known(PadButton b) { return static_cast<int>(b) >= 0 && static_cast<int>(b) < kPadButtons; }
size_t At(PadButton b) { return static_cast<size_t>(b); }
}  // namespace

void Gamepad::BeginFrame() { pressed_.fill(false); }

std::string Gamepad::Connect(int id) {
  if (id < 0 || id > kMaxPadId) return "pad id " + std::to_string(id) + " is outside 0.." + std::to_string(kMaxPadId);
  if (Find(id)) return "";  // a second notice of the same pad
  for (Pad& p : pads_)
    if (p.id < 0) {
      p = Pad{};
      p.id = id;
      return "";
    }
  return "already " + std::to_string(kMaxPads) + " pads connected";
}

std::string Gamepad::Disconnect(int id) {
  Pad* p = Find(id);
  if (!p) return "no pad " + std::to_string(id) + " is connected";
  *p = Pad{};
  return "";
}

std::string Gamepad::SetButton(int id, PadButton b, bool down) {
  Pad* p = Find(id);
  if (!p) return "no pad " + std::to_string(id) + " is connected";
  if (!Known(b)) return "not a pad button";
  // Held asks every pad, so a button already down on one pad gives no second press from another.
  // This has to come before the new state is stored, or Held would already be true and no press
  // would be noted.
  if (down && !Held(b)) pressed_[At(b)] = true;
  p->held[At(b)] = down;
  if (down) inUse_ = true;
  return "";
}

std::string Gamepad::SetAxis(int id, PadAxis a, float value) {
  Pad* p = Find(id);
  if (!p) return "no pad " + std::to_string(id) + " is connected";
  const int i = static_cast<int>(a);
  if (i < 0 || i >= kPadAxes) return "not a pad axis";
  // Clamping lets NaN through, and it would then spoil the length comparisons in Stick.
  if (!std::isfinite(value)) return "an axis value must be a finite number";
  p->axis[static_cast<size_t>(i)] = std::clamp(value, -1.0f, 1.0f);
  // Measured on both axes together, so a slight drift inside the dead zone does not count as use.
  if (std::hypot(p->axis[0], p->axis[1]) > kDeadZone) inUse_ = true;
  return "";
}

int Gamepad::Connected() {
  return static_cast<int>(std::count_if(pads_.begin(), pads_.end(), [](const Pad& p) { return p.id >= 0; }));
}

bool Gamepad::IsConnected(int id) { return Find(id) != nullptr; }

bool Gamepad::Held(PadButton b) {
  if (!Known(b)) return false;
  return std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id >= 0 && p.held[At(b)]; });
}

bool Gamepad::Pressed(PadButton b) { return Known(b) && pressed_[At(b)]; }

Vec2 Gamepad::Stick() {
  Vec2 best{};
  float most = 0;
  for (const Pad& p : pads_) {
    if (p.id < 0) continue;
    const float len = std::hypot(p.axis[0], p.axis[1]);
    // The stick pushed furthest wins whole; pads are not added up, and on a tie the earlier slot
    // keeps it.
    if (len > most) {
      most = len;
      best = {p.axis[0], p.axis[1]};
    }
  }
  if (most <= kDeadZone) return {};
  // A stick's corner reads past 1 on some pads: the walk is no faster there.
  const float scaled = std::min(1.0f, (most - kDeadZone) / (1 - kDeadZone));
  // Keeps the direction and rescales the length to start from 0 at the dead zone's edge. With a
  // dead zone of 0.2, say, a stick at (0.6, 0) gives (0.5, 0).
  return {best.x / most * scaled, best.y / most * scaled};
}

void Gamepad::Rumble(float strength, float seconds) {
  // Counted even when no motor is set or no pad is connected.
  ++rumbles_;
  if (motor_ && Connected() > 0) motor_(std::clamp(strength, 0.0f, 1.0f), std::clamp(seconds, 0.0f, 2.0f));
}

void Gamepad::ResetStatics() {
  pads_.fill(Pad{});
  pressed_.fill(false);
  inUse_ = false;
  rumbles_ = 0;
}

}  // namespace dw
