// FrameTimes: a line per desktop frame for the benchmarks (DOGWEEK_FRAME_TIMES=FILE): the frame's
// number, its wall time from the start of its update to the end of its present, the CPU the whole
// process spent in that time (the picture workers' too), when it ended (since the first line's
// start), all in microseconds, and 1 when it was presented. A frame held while its pictures are
// made has a line, not presented (0), for each turn of the wait. Without the variable, nothing.
#pragma once
#include <cstdio>

namespace dw {

class FrameTimes {
 public:
  FrameTimes();
  ~FrameTimes();
  FrameTimes(const FrameTimes&) = delete;
  FrameTimes& operator=(const FrameTimes&) = delete;
  void Start();
  void End(long frame, bool presented = true);

 private:
  std::FILE* out_ = nullptr;
  double wall_ = 0, cpu_ = 0, first_ = -1;
};

}  // namespace dw
