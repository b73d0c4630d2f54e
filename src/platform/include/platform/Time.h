// Frame time. Every game timer adds Time::Delta(), the scaled frame delta in seconds, so a time
// scale of 0 stops the clock, state timers and movement. The backend sets the unscaled delta
// once per frame (real time clamped to 0.1 s on the desktop, the fixed --dt headless).
#pragma once

namespace dw {

class Time {
 public:
  static float Delta() { return unscaledDelta_ * scale_; }
  static float UnscaledDelta() { return unscaledDelta_; }
  static float Scale() { return scale_; }
  static void SetScale(float s) { scale_ = s < 0 ? 0 : s; }
  // Seconds of scaled time since the run began.
  static double Now() { return now_; }
  static long Frame() { return frame_; }

  // Backend side.
  static void BeginFrame(float unscaledDelta) {
    unscaledDelta_ = unscaledDelta;
    now_ += Delta();
    ++frame_;
  }
  static void ResetStatics() {
    unscaledDelta_ = 1.0f / 60.0f;
    scale_ = 1;
    now_ = 0;
    frame_ = 0;
  }

 private:
  static inline float unscaledDelta_ = 1.0f / 60.0f;
  static inline float scale_ = 1;
  static inline double now_ = 0;
  static inline long frame_ = 0;
};

}  // namespace dw
