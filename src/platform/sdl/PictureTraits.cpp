/*
 * Boils a picture's ARGB pixels down to a small summary. ClassifyPixels fills opacity, ink box and
 * solid grid in one pass, then tests flatness with runs that stop at the first mismatch. Plain and
 * SolidOver answer from that summary without the pixels, so SolidOver needs the same w and h that
 * were classified.
 */
#include "platform/sdl/PictureTraits.h"

#include <algorithm>
#include <vector>

namespace dw {

namespace {

// True when pixels p, p + step, ..., n of them, are all `want`.
bool Run(const uint32_t* p, int n, long step, uint32_t want) {
  for (int i = 0; i < n; ++i, p += step)
    if (*p != want) return false;
  return true;
}

}  // namespace

// Means something only when flat is set: otherwise the cells are still all zero and this returns
// true.
bool PictureTraits::Plain() const {
  for (uint32_t c : cells)
    if (c != cells[kInside]) return false;
  return true;
}

bool PictureTraits::SolidOver(int w, int h, int x0, int y0, int x1, int y1) const {
  if (w <= 0 || h <= 0 || x0 < 0 || y0 < 0 || x1 > w || y1 > h || x0 >= x1 || y0 >= y1) return false;
  // Columns 3..10 of a 64 wide picture touch parts 1 to 4, so want is 0x1E. A clear pixel
  // elsewhere in a touched part also gives false, never a wrong true.
  const int cx0 = x0 * kGrid / w, cx1 = (x1 - 1) * kGrid / w, cy0 = y0 * kGrid / h, cy1 = (y1 - 1) * kGrid / h;
  // Shifting a 32-bit value by 32 is undefined, hence the separate case for part 31.
  const uint32_t want = (cx1 == 31 ? ~0u : ((1u << (cx1 + 1)) - 1)) & ~((1u << cx0) - 1);
  for (int cy = cy0; cy <= cy1; ++cy)
    if ((solid[cy] & want) != want) return false;
  return true;
}

PictureTraits ClassifyPixels(const uint32_t* px, int w, int h, int pitch) {
  PictureTraits t;
  if (!px || w <= 0 || h <= 0) return t;
  // One pass for opacity, the ink's box and the solid parts (a part is solid until a pixel of it
  // is not; a part no pixel falls in, on a picture under kGrid pixels, is not).
  constexpr int kGrid = PictureTraits::kGrid;
  uint32_t seen[kGrid]{};
  for (auto& row : t.solid) row = ~0u;
  std::vector<uint32_t> columnBit(static_cast<size_t>(w));
  for (int x = 0; x < w; ++x) columnBit[static_cast<size_t>(x)] = 1u << (x * kGrid / w);
  // The box starts inside out, so a wholly transparent picture leaves ix1 at 0 and ink stays zero.
  int ix0 = w, iy0 = h, ix1 = 0, iy1 = 0;
  t.opaque = true;
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = px + static_cast<long>(y) * pitch;
    const int cy = y * kGrid / h;
    for (int x = 0; x < w; ++x) {
      const uint32_t a = row[x] >> 24, bit = columnBit[static_cast<size_t>(x)];
      seen[cy] |= bit;
      if (a != 0xFF) {
        t.opaque = false;
        t.solid[cy] &= ~bit;
      }
      if (a != 0) {
        ix0 = std::min(ix0, x);
        ix1 = std::max(ix1, x + 1);
        iy0 = std::min(iy0, y);
        iy1 = std::max(iy1, y + 1);
      }
    }
  }
  // At 16 pixels wide only even bits are seen; the odd ones are cleared here.
  for (int i = 0; i < kGrid; ++i) t.solid[i] &= seen[i];
  if (ix1 > ix0) {
    t.ink[0] = ix0;
    t.ink[1] = iy0;
    t.ink[2] = ix1;
    t.ink[3] = iy1;
  }
  auto at = [&](int x, int y) { return px[static_cast<long>(y) * pitch + x]; };
  // Too small for an inside: at(1, 1) could lie past the pixels.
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
  // The runs leave out the corners, which may each differ.
  flat = flat && Run(px + 1, w - 2, 1, top) && Run(px + static_cast<long>(h - 1) * pitch + 1, w - 2, 1, bottom) &&
         Run(px + pitch, h - 2, pitch, left) && Run(px + pitch + (w - 1), h - 2, pitch, right);
  if (!flat) return t;
  t.flat = true;
  const uint32_t cells[9] = {at(0, 0), top, at(w - 1, 0), left, inside, right, at(0, h - 1), bottom, at(w - 1, h - 1)};
  for (int i = 0; i < 9; ++i) t.cells[i] = cells[i];
  return t;
}

}  // namespace dw
