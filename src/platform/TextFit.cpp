#include "platform/TextFit.h"

#include <algorithm>

namespace dw {
namespace {

// Rounding in the font engine may put a pixel more on a line than asked.
constexpr float kSlackPixels = 1;

// A word wider than the box is not wrapped but cut inside itself by the font library ("Mitwirkend"
// over "e"): the text does not fit at that size. Checked only when the whole does not fit on one line.
bool WordsFit(Renderer& r, const std::string& text, float size, float boxW) {
  if (r.MeasureText(text, size, 0).x <= boxW + kSlackPixels) return true;
  for (size_t start = 0; start < text.size();) {
    size_t end = std::min(text.find_first_of(" \n", start), text.size());
    if (end > start && r.MeasureText(text.substr(start, end - start), size, 0).x > boxW + kSlackPixels) return false;
    start = end + 1;
  }
  return true;
}

bool Fits(Renderer& r, const std::string& text, float size, float boxW, float boxH, bool wrap) {
  Vec2 m = r.MeasureText(text, size, wrap ? boxW : 0);
  if (m.x > boxW + kSlackPixels || (boxH > 0 && m.y > boxH + kSlackPixels)) return false;
  return !wrap || WordsFit(r, text, size, boxW);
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
