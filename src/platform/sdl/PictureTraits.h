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

  // The pixels not wholly transparent (x0, y0, x1, y1, x1 and y1 past the last; all 0 when none):
  // a turned picture touches only the turned box of these.
  int ink[4]{};
  // Which of a grid of kGrid x kGrid parts of the picture are wholly opaque (bit x of row y): what
  // a hand turning over a clock face leaves to be seen of what lies under the face.
  static constexpr int kGrid = 32;
  uint32_t solid[kGrid]{};
  // Whether every pixel of the part x0..x1, y0..y1 (past the last) of a w x h picture is opaque.
  bool SolidOver(int w, int h, int x0, int y0, int x1, int y1) const;
};

// Looks at every pixel once; `pitch` is in pixels.
PictureTraits ClassifyPixels(const uint32_t* pixels, int w, int h, int pitch);

}  // namespace dw
