// FramePacer: keeps the desktop loop at the display's rate. A renderer that really waits for the
// display in its present needs nothing more; SDL's software renderer reports vsync without
// waiting, and a loop left to itself there spins a whole core at idle. So the pacer trusts a
// reported vsync only from an accelerated renderer, and stops trusting it once presents keep
// returning in well under a display period.
#pragma once

namespace dw {

class FramePacer {
 public:
  // displayHz <= 0 means unknown (60 is assumed).
  FramePacer(int displayHz, bool vsyncReported, bool softwareRenderer);
  // Seconds to sleep after a frame that has taken `spentSeconds` (update, draw and present).
  double WaitAfter(double spentSeconds);
  // Whether the loop is paced here rather than by the present.
  bool Pacing() const { return !trustVsync_; }
  double Period() const { return period_; }

 private:
  double period_;
  bool trustVsync_;
  int quickPresents_ = 0;  // frames in a row far shorter than a display period
};

}  // namespace dw
