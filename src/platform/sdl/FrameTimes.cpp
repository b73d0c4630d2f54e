#include "platform/sdl/FrameTimes.h"

#include <SDL.h>

#include <ctime>

namespace dw {

namespace {

double Seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

FrameTimes::FrameTimes() {
  const char* path = SDL_getenv("DOGWEEK_FRAME_TIMES");
  if (path && *path) out_ = std::fopen(path, "w");
}

FrameTimes::~FrameTimes() {
  if (out_) std::fclose(out_);
}

void FrameTimes::Start() {
  if (!out_) return;
  wall_ = Seconds(CLOCK_MONOTONIC);
  cpu_ = Seconds(CLOCK_PROCESS_CPUTIME_ID);
}

void FrameTimes::End(long frame) {
  if (!out_) return;
  std::fprintf(out_, "%ld %.0f %.0f\n", frame, (Seconds(CLOCK_MONOTONIC) - wall_) * 1e6,
               (Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu_) * 1e6);
}

}  // namespace dw
