#include "platform/sdl/StartTimes.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace dw {

namespace {

double Ms(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct Marks {
  std::mutex lock;
  std::FILE* out = nullptr;
  bool opened = false;
  double begun = 0;  // the monotonic clock when the process began, as near as it can be told
};

Marks& TheMarks() {
  static Marks m;
  return m;
}

}  // namespace

void StartMark(const char* step) {
  Marks& m = TheMarks();
  std::lock_guard<std::mutex> hold(m.lock);
  if (!m.opened) {
    m.opened = true;
    const char* path = std::getenv("DOGWEEK_START_TIMES");
    if (path && *path) m.out = std::fopen(path, "w");
    if (m.out) {
      // The process's own CPU clock counts from its start: close to the wall time before the
      // first mark, which is spent loading and linking on one thread.
      const double now = Ms(CLOCK_MONOTONIC);
      m.begun = now - Ms(CLOCK_PROCESS_CPUTIME_ID);
      std::fprintf(m.out, "%.2f begun (monotonic %.3f ms)\n", 0.0, m.begun);
    }
  }
  if (!m.out) return;
  std::fprintf(m.out, "%.2f %s\n", Ms(CLOCK_MONOTONIC) - m.begun, step);
  std::fflush(m.out);
}

void StartMarksDone() {
  Marks& m = TheMarks();
  std::lock_guard<std::mutex> hold(m.lock);
  if (m.out) std::fclose(m.out);
  m.out = nullptr;
  m.opened = true;
}

}  // namespace dw
