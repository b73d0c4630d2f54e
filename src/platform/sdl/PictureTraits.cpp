/*
 * Tests a picture first for any alpha below 0xFF, then for the nine-cell layout, leaving each test
 * at the first pixel that breaks it.
 */
#include "platform/sdl/PictureTraits.h"

namespace dw {

namespace {

// True when pixels p, p + step, ..., n of them, are all `want`.
bool Run(const uint32_t* p, int n, long step, uint32_t want) {
  for (int i = 0; i < n; ++i, p += step)
    if (*p != want) return false;
  return true;
}

}  // namespace

// The cells stay zero when a picture is not flat, so this is true then too; flat has to be checked
// first.
bool PictureTraits::Plain() const {
  for (uint32_t c : cells)
    if (c != cells[kInside]) return false;
  return true;
}

PictureTraits ClassifyPixels(const uint32_t* px, int w, int h, int pitch) {
  PictureTraits t;
  if (!px || w <= 0 || h <= 0) return t;
  t.opaque = true;
  for (int y = 0; y < h && t.opaque; ++y) {
    const uint32_t* row = px + static_cast<long>(y) * pitch;
    for (int x = 0; x < w; ++x)
      if ((row[x] >> 24) != 0xFF) {
        t.opaque = false;
        break;
      }
  }
  auto at = [&](int x, int y) { return px[static_cast<long>(y) * pitch + x]; };
  // Under 3 pixels there is no inside between two borders, so one colour must fill the whole
  // picture.
  if (w < 3 || h < 3) {
    const uint32_t first = px[0];
    t.flat = true;
    for (int y = 0; y < h && t.flat; ++y) t.flat = Run(px + static_cast<long>(y) * pitch, w, 1, first);
    if (t.flat)
      for (uint32_t& c : t.cells) c = first;
    return t;
  }
  const uint32_t inside = at(1, 1);
  bool flat = true;
  for (int y = 1; y < h - 1 && flat; ++y) flat = Run(px + static_cast<long>(y) * pitch + 1, w - 2, 1, inside);
  const uint32_t top = at(1, 0), bottom = at(1, h - 1), left = at(0, 1), right = at(w - 1, 1);
  // Corners are left out because each has its own cell: at 5 x 4 the top run is x 1 to 3, and the
  // left run, stepping by pitch, is y 1 to 2.
  flat = flat && Run(px + 1, w - 2, 1, top) && Run(px + static_cast<long>(h - 1) * pitch + 1, w - 2, 1, bottom) &&
         Run(px + pitch, h - 2, pitch, left) && Run(px + pitch + (w - 1), h - 2, pitch, right);
  if (!flat) return t;
  t.flat = true;
  const uint32_t cells[9] = {at(0, 0), top, at(w - 1, 0), left, inside, right, at(0, h - 1), bottom, at(w - 1, h - 1)};
  for (int i = 0; i < 9; ++i) t.cells[i] = cells[i];
  return t;
}

}  // namespace dw
