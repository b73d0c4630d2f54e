/*
 * Returns the time since the previous frame, clamped, or `first` while last_ is negative.
 */
#include "platform/sdl/FrameClock.h"

#include <algorithm>

namespace dw {

double FrameClock::Step(double now, double first) {
  const double step = last_ < 0 ? first : std::clamp(now - last_, 0.0, maxStep_);
  last_ = now;
  return step;
}

}  // namespace dw
