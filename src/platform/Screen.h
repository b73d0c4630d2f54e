// The output surface in pixels (window drawable or headless --screen size).
#pragma once

namespace dw {

class Screen {
 public:
  static int Width() { return width_; }
  static int Height() { return height_; }
  static void Set(int w, int h) { width_ = w > 0 ? w : 1; height_ = h > 0 ? h : 1; }
  static void ResetStatics() { Set(1280, 720); }

 private:
  static inline int width_ = 1280;
  static inline int height_ = 720;
};

}  // namespace dw
