#include "platform/TextFit.h"

namespace dw {
namespace {

// Rounding in the font engine may put a pixel more on a line than asked.
constexpr float kSlackPixels = 1;

bool Fits(Renderer& r, const std::string& text, float size, float boxW, float boxH, bool wrap) {
  Vec2 m = r.MeasureText(text, size, wrap ? boxW : 0);
  return m.x <= boxW + kSlackPixels && (boxH <= 0 || m.y <= boxH + kSlackPixels);
}

}  // namespace

TextFit FitText(Renderer& r, const std::string& text, float pixelSize, float boxW, float boxH, bool wrap) {
  if (text.empty() || pixelSize <= 0 || boxW <= 0) return {pixelSize, true};
  for (int step = 0; step <= kTextFitSteps; ++step) {
    float size = pixelSize * (1.0f - 0.1f * static_cast<float>(step));
    if (Fits(r, text, size, boxW, boxH, wrap)) return {size, true};
  }
  return {pixelSize * (1.0f - 0.1f * kTextFitSteps), false};
}

}  // namespace dw
