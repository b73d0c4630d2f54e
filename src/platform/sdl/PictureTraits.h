// PictureTraits: what a rasterised picture's pixels let the software renderer skip.
//
// An opaque picture is copied without blending. A flat one (one colour inside a border one pixel
// wide, each side of the border one colour: a wash or a plain panel with the rasteriser's soft
// edge where its size is not a whole number of pixels) needs no pixels at all: it is drawn as at
// most nine rectangle fills, the same pixels as copying it at its own size.
#pragma once
#include <cstdint>

namespace dw {

struct PictureTraits {
  bool opaque = false;
  bool flat = false;
  // ARGB of the nine cells, row by row: top-left, top, top-right, left, inside, right, bottom-left,
  // bottom, bottom-right. A picture under 3 pixels on a side is flat only when it is one colour.
  uint32_t cells[9]{};
  static constexpr int kInside = 4;
  // Every cell the inside's colour: one fill draws it.
  bool Plain() const;
};

// Looks at every pixel once; `pitch` is in pixels.
PictureTraits ClassifyPixels(const uint32_t* pixels, int w, int h, int pitch);

}  // namespace dw
