// FrameClock: how far the desktop game steps each frame, from the time between frames. A step is
// capped, so a stall (a window dragged, a machine asleep) does not throw the game far ahead. A
// frame held off the screen while its pictures are made steps the game by none of the wait: the
// player saw none of it.
#pragma once

namespace dw {

class FrameClock {
 public:
  explicit FrameClock(double maxStep) : maxStep_(maxStep) {}
  // The step of the frame starting at `now` (seconds on any steady clock); the first frame's is
  // `first`.
  double Step(double now, double first);
  // The frame that started last was held until `now`: the next step counts from there.
  void HeldUntil(double now) { last_ = now; }

 private:
  double maxStep_;
  double last_ = -1;
};

}  // namespace dw
