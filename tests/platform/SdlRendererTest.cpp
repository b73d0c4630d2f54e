// SdlRenderer drawn off-screen: pictures are rasterised once per drawn size (and a size that
// keeps changing settles on a few cached textures), parts of pictures and tints, and text that
// wraps, aligns and recolours without being rendered again.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Fixture.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SvgSize.h"

namespace dw::test {
namespace {

const std::string kArt = std::string(DOGWEEK_TEST_SCENES) + "/art";

struct Rgb {
  int r, g, b;
};

// Reads a pixel back through a PNG, as a person looking at a snapshot would.
class Shot {
 public:
  Shot(SdlRenderer& r, const std::string& name) {
    path_ = (TestTempDir("renderer") / (name + ".png")).string();
    EXPECT_TRUE(r.SavePng(path_));
    SDL_Surface* raw = IMG_Load(path_.c_str());
    if (raw) s_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    if (raw) SDL_FreeSurface(raw);
  }
  ~Shot() {
    if (s_) SDL_FreeSurface(s_);
    std::filesystem::remove(path_);
  }
  Rgb At(int x, int y) const {
    Uint8 r = 0, g = 0, b = 0;
    if (s_) SDL_GetRGB(static_cast<Uint32*>(s_->pixels)[y * s_->pitch / 4 + x], s_->format, &r, &g, &b);
    return {r, g, b};
  }

 private:
  std::string path_;
  SDL_Surface* s_ = nullptr;
};

bool Near(Rgb a, Rgb b) { return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3; }

PictureDraw At(const std::string& picture, float x, float y, float w, float h) {
  PictureDraw d;
  d.picture = picture;
  d.dest = {x, y, w, h};
  return d;
}

TEST(SdlRenderer, PicturesAreRasterisedOncePerSizeAndAnimatedSizesSettle) {
  auto r = SdlRenderer::Offscreen(400, 300, {kArt});
  ASSERT_TRUE(r);
  for (int frame = 0; frame < 3; ++frame) {
    r->Clear({0, 0, 0, 1});
    r->DrawPicture(At("red.svg", 0, 0, 64, 64));
    r->DrawPicture(At("red.svg", 100, 0, 64, 64));
    r->DrawPicture(At("blue.svg", 0, 100, 32, 32));
    r->EndFrame();
  }
  EXPECT_EQ(r->GetStats().rasterised, 2) << "two pictures at one size each";

  // A picture growing smoothly from 64 to 192 pixels over 200 frames.
  for (int frame = 0; frame < 200; ++frame) {
    float s = 64 + frame * 0.64f;
    r->DrawPicture(At("green.svg", 0, 0, s, s));
    r->EndFrame();
  }
  long grown = r->GetStats().rasterised - 2;
  EXPECT_LE(grown, 24) << "sizes are bucketed once a picture has a few";
  EXPECT_GE(grown, 4);
}

// A street across a whole scene is wider than most pictures may be: it is still rasterised at the
// width drawn (its edges sharp, not stretched), and a picture too large to hold at its size is
// drawn from a smaller one.
TEST(SdlRenderer, LongStripsStaySharpAndHugePicturesAreStillDrawn) {
  auto r = SdlRenderer::Offscreen(400, 60, {kArt});
  ASSERT_TRUE(r);
  r->Clear({1, 1, 1, 1});
  // The arrow's halves meet at its middle: 3000 pixels in, on the screen at x 200.
  r->DrawPicture(At("arrow.svg", -2800, 0, 6000, 30));
  r->DrawPicture(At("arrow.svg", -4800, 30, 10000, 10000));
  Shot shot(*r, "strip");
  EXPECT_EQ(shot.At(199, 15).r, 240) << "the yellow half ends where it should, unblurred";
  EXPECT_EQ(shot.At(200, 15).r, 16) << "and the black half starts the next pixel";
  EXPECT_TRUE(Near(shot.At(100, 45), {240, 208, 32}));
  EXPECT_TRUE(Near(shot.At(300, 45), {16, 16, 16}));
}

TEST(SdlRenderer, SourceRectTintAndRotation) {
  auto r = SdlRenderer::Offscreen(200, 100, {kArt});
  ASSERT_TRUE(r);
  r->Clear({1, 1, 1, 1});
  // Right half of the arrow (black) stretched over 64x64.
  PictureDraw part = At("arrow.svg", 0, 0, 64, 64);
  part.source = {0.5f, 0, 0.5f, 1};
  r->DrawPicture(part);
  // Red tinted half-way to black.
  PictureDraw tinted = At("red.svg", 70, 0, 64, 64);
  tinted.tint = {0.5f, 0.5f, 0.5f, 1};
  r->DrawPicture(tinted);
  // The arrow turned half a turn: yellow moves to the right.
  PictureDraw turned = At("arrow.svg", 136, 0, 64, 64);
  turned.rotationDeg = 180;
  r->DrawPicture(turned);
  Shot shot(*r, "parts");
  EXPECT_TRUE(Near(shot.At(5, 32), {16, 16, 16}));
  EXPECT_TRUE(Near(shot.At(58, 32), {16, 16, 16}));
  EXPECT_TRUE(Near(shot.At(102, 32), {112, 24, 16}));
  EXPECT_TRUE(Near(shot.At(190, 32), {240, 208, 32}));
  EXPECT_TRUE(Near(shot.At(142, 32), {16, 16, 16}));
}

// A wash of one colour is drawn as fills, never copied: its soft border must land where copying the
// rasterised picture would put it, flipped or not.
TEST(SdlRenderer, FlatPicturesLookAsTheirCopyWould) {
  constexpr int kX = 7, kY = 5, kW = 97, kH = 55;
  // The picture as the renderer rasterises it: at exactly the drawn size.
  std::ifstream in(kArt + "/wash.svg", std::ios::binary);
  auto svg = SizedSvg(std::string(std::istreambuf_iterator<char>(in), {}), kW, kH);
  ASSERT_TRUE(svg);
  SDL_RWops* rw = SDL_RWFromConstMem(svg->data(), static_cast<int>(svg->size()));
  SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, kW, kH);
  SDL_RWclose(rw);
  ASSERT_TRUE(raw);
  SDL_Surface* wash = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  ASSERT_TRUE(wash);
  for (bool flip : {false, true}) {
    SCOPED_TRACE(flip ? "flipped" : "as drawn");
    SDL_Surface* want = SDL_CreateRGBSurfaceWithFormat(0, 120, 70, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(want, nullptr, SDL_MapRGB(want->format, 40, 60, 80));
    SDL_Surface* shown = wash;
    if (flip) {
      // The same pixels mirrored both ways.
      shown = SDL_CreateRGBSurfaceWithFormat(0, wash->w, wash->h, 32, SDL_PIXELFORMAT_ARGB8888);
      for (int y = 0; y < wash->h; ++y)
        for (int x = 0; x < wash->w; ++x)
          static_cast<Uint32*>(shown->pixels)[y * shown->pitch / 4 + x] =
              static_cast<Uint32*>(wash->pixels)[(wash->h - 1 - y) * wash->pitch / 4 + (wash->w - 1 - x)];
    }
    SDL_SetSurfaceBlendMode(shown, SDL_BLENDMODE_BLEND);
    SDL_Rect at{kX, kY, shown->w, shown->h};
    SDL_BlitSurface(shown, nullptr, want, &at);
    if (flip) SDL_FreeSurface(shown);

    auto r = SdlRenderer::Offscreen(120, 70, {kArt});
    ASSERT_TRUE(r);
    r->Clear({40 / 255.0f, 60 / 255.0f, 80 / 255.0f, 1});
    PictureDraw d = At("wash.svg", kX, kY, kW, kH);
    d.flipX = d.flipY = flip;
    r->DrawPicture(d);
    Shot shot(*r, flip ? "wash-flipped" : "wash");
    int worst = 0;
    for (int y = 0; y < 70; ++y)
      for (int x = 0; x < 120; ++x) {
        Uint8 cr, cg, cb;
        SDL_GetRGB(static_cast<Uint32*>(want->pixels)[y * want->pitch / 4 + x], want->format, &cr, &cg, &cb);
        Rgb got = shot.At(x, y);
        worst = std::max({worst, std::abs(got.r - cr), std::abs(got.g - cg), std::abs(got.b - cb)});
      }
    EXPECT_LE(worst, 2) << "fills and a blended copy may round a blend differently, by a step or two";
    SDL_FreeSurface(want);
  }
  SDL_FreeSurface(wash);
}

TEST(SdlRenderer, TextWrapsAlignsAndRecoloursFromTheCache) {
  auto r = SdlRenderer::Offscreen(400, 200, {kArt});
  ASSERT_TRUE(r);
  const std::string line = "Alex found the keys under the sofa";
  Vec2 one = r->MeasureText(line, 20, 0);
  Vec2 wrapped = r->MeasureText(line, 20, 120);
  ASSERT_GT(one.x, 120) << "the line is longer than the wrap width";
  EXPECT_LE(wrapped.x, 120);
  EXPECT_GE(wrapped.y, one.y * 2.5f) << "three lines or more";
  EXPECT_EQ(r->MeasureText("", 20, 0).x, 0);

  long before = r->GetStats().textRendered;
  r->Clear({1, 1, 1, 1});
  TextDraw t;
  t.text = "MMMM";
  t.pixelSize = 40;
  t.box = {0, 0, 400, 100};
  t.align = TextAlignH::LEFT;
  t.color = {1, 0, 0, 1};
  r->DrawText(t);
  t.box = {0, 100, 400, 100};
  t.align = TextAlignH::RIGHT;
  t.color = {0, 0, 1, 1};
  r->DrawText(t);
  t.align = TextAlignH::RIGHT;  // drawn again in another colour: same texture
  t.color = {0, 0.5f, 0, 1};
  t.box = {0, 100, 400, 100};
  r->DrawText(t);
  EXPECT_EQ(r->GetStats().textRendered - before, 2) << "one texture per string, size, wrap and alignment";

  Shot shot(*r, "text");
  // Left-aligned red "M"s start at the left edge; right-aligned ones end at the right edge.
  bool redLeft = false, greenRight = false, redRight = false;
  for (int x = 0; x < 60; ++x)
    for (int y = 30; y < 70; ++y) redLeft |= Near(shot.At(x, y), {255, 0, 0});
  for (int x = 340; x < 400; ++x)
    for (int y = 130; y < 170; ++y) {
      greenRight |= Near(shot.At(x, y), {0, 128, 0});
      redRight |= Near(shot.At(x, y - 100), {255, 0, 0});
    }
  EXPECT_TRUE(redLeft);
  EXPECT_TRUE(greenRight);
  EXPECT_FALSE(redRight);
}

}  // namespace
}  // namespace dw::test
