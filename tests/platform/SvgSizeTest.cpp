// A picture sized for its draw: the root gets exactly the asked size and stretches to it, nothing
// else in the text changes, and a root that cannot be read is left alone.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/sdl/SvgSize.h"

namespace dw::test {
namespace {

TEST(SvgSize, TheRootTakesTheAskedSizeAndReleasesItsShape) {
  struct Row {
    const char* name;
    std::string svg;
    std::optional<std::string> want;
  };
  // The new attributes go at the end of the root tag, after whatever the tag keeps. Rows whose tag
  // ends in a plain > share this text; the self-closing row spells it out because its tag must
  // still end in />.
  const std::string tail = " width=\"40\" height=\"10\" preserveAspectRatio=\"none\">";
  const std::vector<Row> rows = {
      {"width, height and viewBox", "<svg xmlns=\"x\" width=\"76\" height=\"62\" viewBox=\"0 0 76 62\"><rect/></svg>",
       "<svg xmlns=\"x\" viewBox=\"0 0 76 62\"" + tail + "<rect/></svg>"},
      {"a prolog and a comment before the root", "<?xml version=\"1.0\"?><!-- <svgs --><svg viewBox='0 0 2 2'/>",
       "<?xml version=\"1.0\"?><!-- <svgs --><svg viewBox='0 0 2 2' width=\"40\" height=\"10\" "
       "preserveAspectRatio=\"none\"/>"},
      {"an aspect rule of its own is replaced", "<svg viewBox=\"0 0 1 1\" preserveAspectRatio=\"xMidYMid\">",
       "<svg viewBox=\"0 0 1 1\"" + tail},
      {"no viewBox: made from width and height", "<svg width=\"8px\" height=\"4\" >",
       "<svg viewBox=\"0 0 8.000000 4.000000\"" + tail},
      {"no viewBox and a width in percent", "<svg width=\"100%\" height=\"4\">", std::nullopt},
      {"no root", "<html></html>", std::nullopt},
      {"an unclosed quote", "<svg viewBox=\"0 0 1 1>", std::nullopt},
      {"an attribute without a value", "<svg viewBox>", std::nullopt},
      {"the tag never ends", "<svg viewBox=\"0 0 1 1\"", std::nullopt},
      {"empty", "", std::nullopt},
  };
  // Both sides are optionals, so a row that wants nullopt fails if any text comes back, and a row
  // that wants text fails on nullopt.
  for (auto& row : rows) EXPECT_EQ(SizedSvg(row.svg, 40, 10), row.want) << row.name;
  EXPECT_EQ(SizedSvg("<svg viewBox=\"0 0 1 1\">", 0, 10), std::nullopt) << "no size";
}

// The rewritten picture rasterises at exactly the asked size, its content stretched to fill it.
TEST(SvgSize, TheRasteriserMakesExactlyTheAskedSize) {
  // Left half red, right half blue, in a square. Drawn at 90 x 30 with its shape kept, it would be
  // only 30 pixels wide and leave the sides empty, so coloured pixels near both ends prove the
  // stretch.
  const std::string square =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">"
      "<rect x=\"0\" y=\"0\" width=\"32\" height=\"64\" fill=\"#ff0000\"/>"
      "<rect x=\"32\" y=\"0\" width=\"32\" height=\"64\" fill=\"#0000ff\"/></svg>";
  auto sized = SizedSvg(square, 90, 30);
  ASSERT_TRUE(sized);
  // The stream reads straight from the memory of sized, which therefore has to stay alive until
  // the picture is loaded. The loader leaves the stream open, so it is closed here.
  SDL_RWops* rw = SDL_RWFromConstMem(sized->data(), static_cast<int>(sized->size()));
  SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, 90, 30);
  SDL_RWclose(rw);
  ASSERT_TRUE(raw);
  // The loader picks its own pixel format. Converting to a known 32-bit one lets px read each
  // pixel as one Uint32.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->w, 90);
  EXPECT_EQ(s->h, 30);
  // The pitch counts bytes per row, hence the division by 4 to step in pixels. The mask drops the
  // alpha byte, so only the colour is compared.
  auto px = [&](int x, int y) { return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] & 0xFFFFFFu; };
  EXPECT_EQ(px(2, 15), 0xFF0000u);
  // The colour border at 32 of 64 lands on x = 45 of 90. Columns 43 and 47 sit two pixels to
  // either side, clear of any blending at the edge.
  EXPECT_EQ(px(43, 29), 0xFF0000u) << "the left half reaches the middle and the bottom";
  EXPECT_EQ(px(47, 0), 0x0000FFu);
  EXPECT_EQ(px(89, 29), 0x0000FFu);
  SDL_FreeSurface(s);
}

}  // namespace
}  // namespace dw::test
