/*
 * Writes a line of timings per frame to the file an environment variable names. Start takes the
 * clock readings that End subtracts, so an End needs its Start first; with no file open both
 * return at once.
 */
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
  // Negative means no frame was timed yet; later frames keep the first reading.
  if (first_ < 0) first_ = wall_;
  cpu_ = Seconds(CLOCK_PROCESS_CPUTIME_ID);
}

void FrameTimes::End(long frame, bool presented) {
  if (!out_) return;
  const double now = Seconds(CLOCK_MONOTONIC);
  std::fprintf(out_, "%ld %.0f %.0f %.0f %d\n", frame, (now - wall_) * 1e6,
               (Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu_) * 1e6, (now - first_) * 1e6, presented ? 1 : 0);
}

}  // namespace dw
