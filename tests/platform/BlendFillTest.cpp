// The own blended fill must give SDL's pixels exactly: a snapshot, a window and the accepted looks
// all count on one picture for one frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/BlendFill.h"

namespace dw::test {
namespace {

// Every channel value occurs under the fill: x and y walk through them.
SDL_Surface* Varied(Uint32 format) {
  // The caller owns the surface and must free it.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, format);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // The lowest byte runs from 0 to 63 * 4 + 3 = 255. The top byte is alpha in ARGB8888 and
      // unused in RGB888.
      Uint32 v = static_cast<Uint32>(x * 4 + (y & 3)) | static_cast<Uint32>(255 - x * 4) << 8 |
                 static_cast<Uint32>(y * 4 + (x & 3)) << 16 | static_cast<Uint32>((x * 7 + y * 3) & 255) << 24;
      // The pitch is in bytes, hence the division by 4 to step in 32-bit pixels.
      static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = v;
    }
  return s;
}

TEST(BlendFill, GivesSdlsPixelsExactly) {
  struct Row {
    const char* name;
    Uint32 format;
    SDL_FRect rect;
    bool clipped;
    Uint8 r, g, b, a;
  };
  // Rectangles may overhang: the one at -10, 30 sized 50 by 60 touches only columns 0 to 39 and
  // rows 30 to 63.
  const std::vector<Row> rows = {
      {"a daylight wash", SDL_PIXELFORMAT_ARGB8888, {0, 0, 64, 64}, false, 255, 184, 112, 41},
      {"edges between pixels", SDL_PIXELFORMAT_ARGB8888, {2.7f, 3.2f, 20.6f, 9.9f}, false, 200, 100, 50, 99},
      {"thinner than a pixel", SDL_PIXELFORMAT_ARGB8888, {10.5f, 4, 0.4f, 30}, false, 200, 100, 50, 99},
      {"half over, half off the surface", SDL_PIXELFORMAT_ARGB8888, {-10, 30, 50, 60}, false, 20, 40, 200, 128},
      {"inside a clip", SDL_PIXELFORMAT_ARGB8888, {0, 0, 64, 64}, true, 0, 0, 0, 200},
      {"nearly opaque", SDL_PIXELFORMAT_ARGB8888, {5, 5, 20, 20}, false, 255, 255, 255, 254},
      {"a window's surface without alpha", SDL_PIXELFORMAT_RGB888, {3, 7, 40, 50}, true, 90, 10, 250, 77},
      {"the faintest wash, an odd width", SDL_PIXELFORMAT_ARGB8888, {1, 0, 61, 64}, false, 255, 255, 255, 1},
      {"half through, a width of three", SDL_PIXELFORMAT_ARGB8888, {7, 2, 3, 60}, false, 17, 200, 99, 128},
  };
  const SDL_Rect clip{8, 12, 30, 25};
  for (auto& row : rows) {
    // Both surfaces start with identical pixels, so a difference afterwards can come only from the
    // two fills.
    SDL_Surface* want = Varied(row.format);
    SDL_Surface* got = Varied(row.format);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(want);
    ASSERT_TRUE(sdl);
    // Without blend mode SDL would overwrite the pixels instead of mixing the colour in.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, row.r, row.g, row.b, row.a);
    if (row.clipped) SDL_RenderSetClipRect(sdl, &clip);
    SDL_RenderFillRectF(sdl, &row.rect);
    // SDL may queue draw commands; the flush makes the fill reach the surface before it is
    // compared.
    SDL_RenderFlush(sdl);
    SDL_DestroyRenderer(sdl);
    ASSERT_TRUE(BlendFillSupports(got));
    BlendFill(got, FillPixels(row.rect), row.clipped ? &clip : nullptr, row.r, row.g, row.b, row.a);
    int differing = 0;
    // RGB888 has no alpha, so its top byte carries no picture and is left out of the comparison.
    const Uint32 mask = row.format == SDL_PIXELFORMAT_ARGB8888 ? 0xFFFFFFFFu : 0x00FFFFFFu;
    for (int i = 0; i < 64 * 64; ++i)
      differing += (static_cast<Uint32*>(want->pixels)[i] & mask) != (static_cast<Uint32*>(got->pixels)[i] & mask);
    // Counting first gives one failure per row instead of up to 4096, one for each pixel.
    EXPECT_EQ(differing, 0) << row.name;
    SDL_FreeSurface(want);
    SDL_FreeSurface(got);
  }
}

}  // namespace
}  // namespace dw::test
