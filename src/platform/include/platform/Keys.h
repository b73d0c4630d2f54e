// Keys the game plays by, as the game sees them, apart from Escape (Input::EscapePressed): the
// backends map their own key codes onto these, and a gamepad's stick and buttons come in as the
// same keys (PadRoute), so what reads a key reads the pad too. A key is held from its down to its
// up; "pressed" is true for the frame that saw it go down, even when it came up again before that
// frame ran. The keyboard and the pad hold keys apart: a key is held while either holds it, and
// one letting go does not let go for the other.
#pragma once
#include <array>
#include <optional>
#include <string>

#include "platform/Gamepad.h"

namespace dw {

enum class Key {
  UP,
  DOWN,
  LEFT,
  RIGHT,
  WALK_UP,
  WALK_DOWN,
  WALK_LEFT,
  WALK_RIGHT,
  PRESS,
  NEXT,
  PREVIOUS,
  TRICK_1,
  TRICK_2,
  TRICK_3,
  TRICK_4,
  TRICK_5,
  COUNT
};

// The runner's key names: "up", "down", "left", "right", "w", "a", "s", "d", "space", "enter",
// "tab", "shift-tab", "1".."5" (Space and Enter are one key to the game, PRESS).
std::optional<Key> KeyNamed(const std::string& name);
inline constexpr const char* kKeyNames = "up down left right w a s d space enter tab shift-tab 1 2 3 4 5";

enum class KeySource { KEYBOARD, PAD };

class Keys {
 public:
  static bool Held(Key k) { return held_[0][Index(k)] || held_[1][Index(k)]; }
  static bool Pressed(Key k) { return pressed_[Index(k)]; }
  // Held, or pressed and released before this frame ran: a tap of a key still counts once.
  static bool Down(Key k) { return Held(k) || Pressed(k); }

  // Backend side.
  static void BeginFrame() { pressed_.fill(false); }
  static void Press(Key k, KeySource from = KeySource::KEYBOARD) {
    if (!Held(k)) pressed_[Index(k)] = true;
    held_[Source(from)][Index(k)] = true;
    if (from == KeySource::KEYBOARD) Gamepad::NotInUse();
  }
  static void Release(Key k, KeySource from = KeySource::KEYBOARD) { held_[Source(from)][Index(k)] = false; }
  // Focus lost: keys released while the window was away would otherwise stay held. The pad's
  // keys follow the pad's own state, which the pad reports again whatever has the focus.
  static void ReleaseAll() { held_[Source(KeySource::KEYBOARD)].fill(false); }
  static void ResetStatics() {
    for (auto& h : held_) h.fill(false);
    pressed_.fill(false);
  }

 private:
  static size_t Index(Key k) { return static_cast<size_t>(k); }
  static size_t Source(KeySource s) { return static_cast<size_t>(s); }
  static constexpr size_t kCount = static_cast<size_t>(Key::COUNT);
  static inline std::array<std::array<bool, kCount>, 2> held_{};
  static inline std::array<bool, kCount> pressed_{};
};

}  // namespace dw
