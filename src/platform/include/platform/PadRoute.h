// PadRoute: what the gamepad's buttons and stick do, worked out once a frame before the UI and the
// world hear their input, so a pad plays the game through the same keys the keyboard sends.
//
// - A pad button that a control within reach carries (Button::padButton: a trick's answer, the
//   pause button's START) presses that control, as a finger would, and does nothing else for as
//   long as it is held.
// - The left stick (out of its dead zone) or the d-pad are the arrow keys, in eight directions:
//   they walk the dog, or move the focus through a menu's controls where no dog walks.
// - A is the press (PRESS: the focused control, or with none a press on the dog: bark, drop, wake).
// - B is back, as Escape is (HudGroupObj::Back).
#pragma once
#include <vector>

#include "platform/Gamepad.h"

namespace dw {

class Button;

class PadRoute {
 public:
  // Runs at the start of the UI's frame, before the focus moves and before any behaviour reads
  // the keys.
  static void Update();
  // The controls within reach that carry a pad button now, in draw order: what the pad's buttons
  // press and what the screen marks with the pad's glyphs.
  static std::vector<Button*> Carriers();
  static void ResetStatics();
};

}  // namespace dw
