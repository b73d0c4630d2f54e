// A picture taken for flat is drawn as fills and never copied: a wrong "flat" loses its pixels, a
// wrong "opaque" hides what lies under it. Small fixtures in which one pixel decides.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/PictureTraits.h"

namespace dw::test {
namespace {

constexpr uint32_t kWash = 0x29FFB870, kEdge = 0x14FFB870, kCorner = 0x0AFFB870, kSolid = 0xFF2050D0;

// w x h pixels of `inside`, with `edge` round the border and `corner` at the four corners.
std::vector<uint32_t> Framed(int w, int h, uint32_t inside, uint32_t edge, uint32_t corner) {
  std::vector<uint32_t> px(static_cast<size_t>(w) * h, inside);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool sideX = x == 0 || x == w - 1, sideY = y == 0 || y == h - 1;
      if (sideX && sideY)
        px[static_cast<size_t>(y) * w + x] = corner;
      else if (sideX || sideY)
        px[static_cast<size_t>(y) * w + x] = edge;
    }
  return px;
}

TEST(PictureTraits, FlatOnlyWhenEveryCellIsOneColour) {
  struct Row {
    const char* name;
    int w, h;
    std::vector<uint32_t> px;
    int poke = -1;  // index of a pixel changed to break the pattern
    bool flat, opaque, plain;
  };
  const std::vector<Row> rows = {
      {"one colour", 5, 4, Framed(5, 4, kSolid, kSolid, kSolid), -1, true, true, true},
      {"a wash with a soft edge", 6, 5, Framed(6, 5, kWash, kEdge, kCorner), -1, true, false, false},
      {"a soft edge that changes along a side", 6, 5, Framed(6, 5, kWash, kEdge, kCorner), 2, false, false, false},
      {"one odd pixel inside", 6, 5, Framed(6, 5, kSolid, kSolid, kSolid), 6 * 2 + 3, false, false, false},
      {"one odd pixel on the last row", 6, 5, Framed(6, 5, kSolid, kSolid, kSolid), 6 * 4 + 2, false, false, false},
      {"a corner of its own", 6, 5, Framed(6, 5, kSolid, kSolid, kSolid), 6 * 5 - 1, true, false, false},
      {"two pixels wide, one colour", 2, 3, Framed(2, 3, kSolid, kSolid, kSolid), -1, true, true, true},
      {"two pixels wide, two colours", 2, 3, Framed(2, 3, kSolid, kSolid, kSolid), 1, false, false, false},
      {"a single pixel", 1, 1, {kEdge}, -1, true, false, true},
  };
  for (auto row : rows) {
    if (row.poke >= 0) row.px[static_cast<size_t>(row.poke)] = 0x80123456;
    PictureTraits t = ClassifyPixels(row.px.data(), row.w, row.h, row.w);
    EXPECT_EQ(t.flat, row.flat) << row.name;
    EXPECT_EQ(t.opaque, row.opaque) << row.name;
    if (t.flat) {
      EXPECT_EQ(t.Plain(), row.plain) << row.name;
    }
  }
}

TEST(PictureTraits, CellsComeFromTheirOwnPlacesAndPitchSkipsPadding) {
  // 4 x 3 pixels in rows of 6: the padding must never be read as picture.
  const uint32_t pad = 0xDEADBEEF;
  std::vector<uint32_t> px = {1, 2, 2, 3, pad, pad,  //
                              4, 5, 5, 6, pad, pad,  //
                              7, 8, 8, 9, pad, pad};
  PictureTraits t = ClassifyPixels(px.data(), 4, 3, 6);
  ASSERT_TRUE(t.flat);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(t.cells[i], static_cast<uint32_t>(i + 1)) << "cell " << i;
  EXPECT_FALSE(ClassifyPixels(nullptr, 4, 3, 6).flat);
  EXPECT_FALSE(ClassifyPixels(px.data(), 0, 3, 6).flat);
}

// A hand turning over a clock face is left unturned only where the face below is opaque; a part
// taken for opaque that is not would keep a stale hand over the world showing through.
TEST(PictureTraits, InkBoxAndOpaqueParts) {
  // 64 x 64: clear round an opaque square 16..48, one pixel at (40, 20) half clear.
  const int n = 64;
  std::vector<uint32_t> px(static_cast<size_t>(n) * n, 0);
  for (int y = 16; y < 48; ++y)
    for (int x = 16; x < 48; ++x) px[static_cast<size_t>(y) * n + x] = kSolid;
  px[static_cast<size_t>(20) * n + 40] = kWash;
  PictureTraits t = ClassifyPixels(px.data(), n, n, n);
  EXPECT_EQ(std::vector<int>(t.ink, t.ink + 4), (std::vector<int>{16, 16, 48, 48}));
  struct Row {
    const char* name;
    int x0, y0, x1, y1;
    bool solid;
  };
  const std::vector<Row> rows = {
      {"inside the square", 18, 24, 46, 46, true},
      {"the whole square, clear of the odd pixel's part", 16, 22, 48, 48, true},
      {"over the half clear pixel", 36, 18, 44, 22, false},
      {"reaching into the clear border", 10, 30, 30, 40, false},
      {"outside the picture", 40, 40, 70, 50, false},
      {"empty", 20, 20, 20, 30, false},
  };
  for (auto& r : rows) EXPECT_EQ(t.SolidOver(n, n, r.x0, r.y0, r.x1, r.y1), r.solid) << r.name;
  std::vector<uint32_t> clear(16, 0);
  PictureTraits none = ClassifyPixels(clear.data(), 4, 4, 4);
  EXPECT_EQ(std::vector<int>(none.ink, none.ink + 4), (std::vector<int>{0, 0, 0, 0})) << "no ink at all";
}

}  // namespace
}  // namespace dw::test
