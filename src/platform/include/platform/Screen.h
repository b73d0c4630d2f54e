// The output surface in pixels (window drawable, browser canvas or headless --screen size), and
// its safe area: the part not under a notch, rounded corners or a system bar. The world is drawn
// over the whole surface; the HUD keeps to the safe area.
#pragma once
#include <algorithm>

namespace dw {

struct SafeInsets {
  float left = 0, top = 0, right = 0, bottom = 0;  // pixels
};

class Screen {
 public:
  static int Width() { return width_; }
  static int Height() { return height_; }
  static void Set(int w, int h) {
    width_ = w > 0 ? w : 1;
    height_ = h > 0 ? h : 1;
  }
  static const SafeInsets& Insets() { return insets_; }
  // Negative or non-finite insets count as none; insets that would leave no area are ignored.
  static void SetInsets(SafeInsets in) {
    auto ok = [](float v) { return v > 0 && v < 1e6f ? v : 0.0f; };
    in = {ok(in.left), ok(in.top), ok(in.right), ok(in.bottom)};
    if (in.left + in.right >= static_cast<float>(width_) || in.top + in.bottom >= static_cast<float>(height_)) in = {};
    insets_ = in;
  }
  static void ResetStatics() {
    Set(1280, 720);
    insets_ = {};
  }

 private:
  static inline int width_ = 1280;
  static inline int height_ = 720;
  static inline SafeInsets insets_{};
};

}  // namespace dw
