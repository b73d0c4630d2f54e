// UiFocus: the keyboard's and the gamepad's way through the controls on the screen. Tab and
// Shift+Tab (and the arrows, when no walking dog listens to them) move the focus through the
// controls a press can reach, in the probe's order (draw order, so a menu's buttons in their
// order and an open panel's alone, as the layer over the rest takes every press); PRESS (Space or
// Enter) clicks the focused button or flips the focused toggle. The ring shows from the first
// move of the focus, so a pointer player never sees it.
#pragma once
#include <optional>
#include <string>

#include "platform/Renderer.h"

namespace dw {

class UiFocus {
 public:
  // Runs at the start of the UI's frame, before the world hears the press.
  static void Update();
  // PRESS went to the focused control this frame: the dog must not take it as well.
  static bool TookPress() { return tookPress_; }
  // Whoever walks by the arrows says so each frame; the arrows move the focus otherwise.
  static void ArrowsWalk();
  // Clicks the button a press can reach whose click runs `operation` (a key standing for a
  // button, as 1-5 for the tricks); false when none is on the screen and in reach.
  static bool ClickReachable(const std::string& operation);
  static std::optional<PixelRect> RingRect();
  static std::string FocusedPath();  // empty when nothing is focused
  static void Draw(Renderer& r);
  static void ResetStatics();

 private:
  static inline std::string focused_;
  static inline bool shown_ = false, tookPress_ = false;
  static inline long arrowsWalkFrame_ = -10;
};

}  // namespace dw
