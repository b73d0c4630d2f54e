// Keys the game plays by, as the game sees them, apart from Escape (Input::EscapePressed): the
// backends map their own key codes onto these. A key is held from its down to its up; "pressed"
// is true for the frame that saw it go down, even when it came up again before that frame ran.
#pragma once
#include <array>
#include <optional>
#include <string>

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

class Keys {
 public:
  static bool Held(Key k) { return held_[Index(k)]; }
  static bool Pressed(Key k) { return pressed_[Index(k)]; }
  // Held, or pressed and released before this frame ran: a tap of a key still counts once.
  static bool Down(Key k) { return Held(k) || Pressed(k); }

  // Backend side.
  static void BeginFrame() { pressed_.fill(false); }
  static void Press(Key k) {
    if (!held_[Index(k)]) pressed_[Index(k)] = true;
    held_[Index(k)] = true;
  }
  static void Release(Key k) { held_[Index(k)] = false; }
  // Focus lost: keys released while the window was away would otherwise stay held.
  static void ReleaseAll() { held_.fill(false); }
  static void ResetStatics() {
    held_.fill(false);
    pressed_.fill(false);
  }

 private:
  static size_t Index(Key k) { return static_cast<size_t>(k); }
  static constexpr size_t kCount = static_cast<size_t>(Key::COUNT);
  static inline std::array<bool, kCount> held_{}, pressed_{};
};

}  // namespace dw
