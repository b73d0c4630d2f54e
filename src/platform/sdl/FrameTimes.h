// FrameTimes: a line per desktop frame for the benchmarks (DOGWEEK_FRAME_TIMES=FILE): its wall time
// from the start of its update to the end of its present, and the CPU the whole process spent in
// that time (the picture workers' too), both in microseconds. Without the variable, nothing.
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
  void End(long frame);

 private:
  std::FILE* out_ = nullptr;
  double wall_ = 0, cpu_ = 0;
};

}  // namespace dw
