#include "platform/sdl/FramePacer.h"

namespace dw {

namespace {
constexpr int kQuickFramesToDistrust = 30;  // half a second of frames that never waited
constexpr double kMinSleep = 0.001;         // shorter waits are below the sleep's resolution
}  // namespace

FramePacer::FramePacer(int displayHz, bool vsyncReported, bool softwareRenderer)
    : period_(1.0 / (displayHz > 0 ? displayHz : 60)), trustVsync_(vsyncReported && !softwareRenderer) {}

double FramePacer::WaitAfter(double spentSeconds) {
  if (trustVsync_) {
    // A present that waits for the display fills the period; one that never waits does not.
    quickPresents_ = spentSeconds < period_ * 0.5 ? quickPresents_ + 1 : 0;
    if (quickPresents_ < kQuickFramesToDistrust) return 0;
    trustVsync_ = false;
  }
  double wait = period_ - spentSeconds;
  return wait > kMinSleep ? wait : 0;
}

}  // namespace dw
