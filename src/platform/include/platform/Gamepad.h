// Gamepad: the game controllers plugged in, as the game sees them. The backends (SDL's game
// controllers on the desktop, the page's Gamepad API, the runner's pad commands) all report
// through the same calls below, so a pad behaves alike wherever it is played.
//
// Pads come and go while the game runs (hot-plug); each has an id the backend chose (SDL's
// instance id, the page's gamepad index, the runner's number). The buttons of every connected pad
// add up: a button is held while any pad holds it, and "pressed" is true for the frame that saw it
// go down, even when it came up again before that frame ran. A pad let go of (unplugged) lets go
// of what it held. The left stick reads 0 inside its dead zone, so a worn stick resting off centre
// walks nobody.
//
// What the buttons do is PadRoute's business (PadRoute.h); this is only the state.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/Enum.h"
#include "platform/Math.h"

namespace dw {

// The buttons in the layout every backend maps its own onto: A at the bottom of the four face
// buttons, B on the right, X on the left, Y on top; BACK and START the two small ones between.
DW_ENUM(PadButton, int, A, B, X, Y, BACK, START, LEFT_SHOULDER, RIGHT_SHOULDER, DPAD_UP, DPAD_DOWN, DPAD_LEFT,
        DPAD_RIGHT, NONE = 100);
inline constexpr int kPadButtons = 12;  // A .. DPAD_RIGHT

DW_ENUM(PadAxis, int, LEFT_X, LEFT_Y);  // -1..1; x grows to the right, y downwards
inline constexpr int kPadAxes = 2;

// The runner's names: "a" "b" "x" "y" "back" "start" "lb" "rb" "up" "down" "left" "right", and
// "left-x" "left-y" for the axes.
std::optional<PadButton> PadButtonNamed(const std::string& name);
std::optional<PadAxis> PadAxisNamed(const std::string& name);
inline constexpr const char* kPadButtonNames = "a b x y back start lb rb up down left right";
inline constexpr const char* kPadAxisNames = "left-x left-y";

class Gamepad {
 public:
  static constexpr int kMaxPads = 8;         // a ninth is refused, not stored
  static constexpr float kDeadZone = 0.3f;   // of the stick's full travel
  static constexpr int kMaxPadId = 1 << 20;  // ids outside 0..kMaxPadId are refused

  // ---- backend side: every call refuses what it cannot use and says why (empty when taken) ----
  static std::string Connect(int id);
  static std::string Disconnect(int id);
  static std::string SetButton(int id, PadButton b, bool down);
  static std::string SetAxis(int id, PadAxis a, float value);  // clamped to -1..1; not finite is refused
  // The start of a frame: "pressed" flags are cleared.
  static void BeginFrame();

  // ---- game side ----
  static int Connected();
  static bool IsConnected(int id);
  static bool Held(PadButton b);
  static bool Pressed(PadButton b);
  // The left sticks of all pads, the one pushed furthest; inside the dead zone 0, beyond it scaled
  // so the edge of the dead zone is 0 and full travel 1. y grows downwards, as on the screen.
  static Vec2 Stick();
  // The player's last input came from a pad (a button or a stick out of its dead zone) rather than
  // the pointer or the keyboard: the screen then shows the pad's buttons on the controls.
  static bool InUse() { return inUse_; }
  static void NotInUse() { inUse_ = false; }

  // ---- vibration ----
  // A short buzz on every pad that can (a delivery made): strength 0..1, for `seconds`.
  static void Rumble(float strength, float seconds);
  // The backend's motor; none in a headless run, which only counts the buzzes asked for.
  static void SetRumbler(std::function<void(float strength, float seconds)> motor) { motor_ = std::move(motor); }
  static int RumblesAsked() { return rumbles_; }

  static void ResetStatics();

 private:
  static inline bool inUse_ = false;
  static inline int rumbles_ = 0;
  static inline std::function<void(float, float)> motor_;
};

}  // namespace dw
