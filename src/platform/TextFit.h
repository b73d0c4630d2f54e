// TextFit: the one rule by which a text is made to fit its box, in every language and at every
// screen size. The text is drawn at its written size when it fits; otherwise at the first smaller
// size, in steps of a tenth of the written size, at which it does, down to half the written size
// (below that it would no longer read on a phone, and it is drawn at half size, overflowing: the
// suite's text-fit check fails on such a text). A wrapping text fits when, wrapped at the box's
// width, it is no wider and no taller than the box and each of its words fits a line whole (a word
// is never cut in two); a single-line one when it is no wider and its line no taller.
#pragma once
#include <string>

#include "platform/Renderer.h"

namespace dw {

inline constexpr int kTextFitSteps = 5;  // sizes tried below the written one: 0.9, 0.8, ... 0.5

struct TextFit {
  float pixelSize = 0;  // the size to draw at
  bool fits = true;     // false: even half size overflows the box
};

// `box` in pixels; a box height of 0 or less leaves the height free (world text without a bound).
TextFit FitText(Renderer& r, const std::string& text, float pixelSize, float boxW, float boxH, bool wrap);

}  // namespace dw
