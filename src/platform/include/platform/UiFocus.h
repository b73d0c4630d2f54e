// UiFocus: the keyboard's and the gamepad's way through the controls on the screen. Tab and
// Shift+Tab (and the arrows, when no walking dog listens to them) move the focus through the
// controls a press can reach in reading order: rows top to bottom as laid out at this screen's
// shape, left to right in a row, round from the last to the first. An open panel's controls are
// the only ones a press reaches, so the focus stays in it. PRESS (Space or Enter) clicks the
// focused button or flips the focused toggle. The first move lands on the screen's default (the
// control marked `focusFirst`, else the first in reading order). The ring shows from the first
// move of the focus, so a pointer player never sees it; while it shows, a panel that opens takes
// the focus to its default and one that closes gives it back to the screen's default, or without one
// to the control it was on.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"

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
  // Space or Enter that no focused control took clicks the button in reach whose click runs
  // `operation` (the one answer a panel or a line of text waits for, as a finger's tap on it), and
  // the press is taken: the dog does not hear it. False when there is no such press or button.
  static bool PressReachable(const std::string& operation);
  // Clicks the button marked `pressedByBack` that a press can reach; false when none is.
  static bool PressBackButton();
  // The controls a key can reach now, in the order Tab visits them.
  static std::vector<std::string> Order();
  // Where the ring is drawn, inside the screen; none while it is hidden.
  static std::optional<PixelRect> RingRect();
  static std::string FocusedPath();  // empty when nothing is focused
  static void Draw(Renderer& r);
  static void ResetStatics();

 private:
  static void Follow(const std::vector<std::string>& order);
  static void Focus(const std::string& path);
  static inline std::string focused_;
  static inline Ref<SceneObject> focusedObj_;                  // which object of that name: the scene's own
  static inline std::vector<std::string> recent_, lastOrder_;  // focus history; last frame's order
  static inline bool shown_ = false, tookPress_ = false;
  static inline long arrowsWalkFrame_ = -10;
};

}  // namespace dw
