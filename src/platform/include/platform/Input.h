// Player input as the game sees it: one primary pointer (mouse or first touch), Escape, focus;
// the keys (Keys.h) and the gamepads (Gamepad.h) beside it.
// The backend feeds events before each frame; "this frame" flags are cleared at the frame's start.
// A press released before the frame that saw it ran (a quick click, a touchpad tap) keeps the
// pointer held for that one frame and is released at the next, so every press is seen as held
// by exactly one frame update.
#pragma once
#include "platform/Keys.h"
#include "platform/Math.h"

namespace dw {

class Input {
 public:
  static bool PointerHeld() { return held_; }
  static bool PointerPressed() { return pressed_; }
  static bool PointerReleased() { return released_; }
  // Screen pixels, origin top-left.
  static Vec2 PointerPosition() { return position_; }
  static bool EscapePressed() { return escape_; }
  static bool FocusLost() { return focusLost_; }
  static bool HasFocus() { return hasFocus_; }
  // A UI control took this frame's press; world taps and game code should ignore it.
  static bool PressTakenByUi() { return uiTook_; }

  // Backend side.
  static void BeginFrame() {
    pressed_ = released_ = escape_ = focusLost_ = uiTook_ = false;
    Keys::BeginFrame();
    Gamepad::BeginFrame();
    if (releaseLatched_) {
      releaseLatched_ = false;
      held_ = false;
      released_ = true;
    }
  }
  static void PointerDown(Vec2 p) {
    Gamepad::NotInUse();
    if (!held_) pressed_ = true;
    held_ = true;
    releaseLatched_ = false;  // pressed again before the frame: still one held press
    position_ = p;
  }
  static void PointerMove(Vec2 p) { position_ = p; }
  static void PointerUp() {
    if (!held_) return;
    if (pressed_) {
      releaseLatched_ = true;
      return;
    }
    released_ = true;
    held_ = false;
  }
  static void Escape() { escape_ = true; }
  static void SetFocus(bool has) {
    if (!has && hasFocus_) focusLost_ = true;
    if (!has) Keys::ReleaseAll();
    hasFocus_ = has;
  }
  static void MarkPressTakenByUi() { uiTook_ = true; }
  static void ResetStatics() {
    held_ = pressed_ = released_ = escape_ = focusLost_ = uiTook_ = releaseLatched_ = false;
    hasFocus_ = true;
    position_ = {};
    Keys::ResetStatics();
    Gamepad::ResetStatics();
  }

 private:
  static inline bool held_ = false, pressed_ = false, released_ = false, escape_ = false;
  static inline bool focusLost_ = false, hasFocus_ = true, uiTook_ = false, releaseLatched_ = false;
  static inline Vec2 position_{};
};

}  // namespace dw
