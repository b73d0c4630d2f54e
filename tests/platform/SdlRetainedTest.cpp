// The window's frames are redrawn only where they changed. Whatever a frame draws, the picture must
// be the one a renderer drawing every frame whole produces, and still scenery must cost no redraw.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <tuple>

#include "Fixture.h"
#include "platform/DamageTracker.h"
#include "platform/sdl/SdlRenderer.h"

namespace dw::test {
namespace {

const std::string kArt = std::string(DOGWEEK_TEST_SCENES) + "/art";
constexpr int kW = 320, kH = 240;

PictureDraw At(const std::string& picture, float x, float y, float w, float h) {
  PictureDraw d;
  d.picture = picture;
  d.dest = {x, y, w, h};
  return d;
}

// One frame of a small scene: a backdrop, still scenery, a walker, a turning hand, a wash over
// the world, and a label. `f` moves what moves.
using Frame = std::function<void(Renderer&, int f)>;

void Scene(Renderer& r, int f, bool walk, bool turn, bool relabel, bool cover) {
  r.SetClip(nullptr);
  r.Clear({0, 0, 0, 1});
  PixelRect view{10, 10, 300, 220};
  r.FillRect(view, {0.3f, 0.5f, 0.7f, 1});
  r.SetClip(&view);
  r.DrawPicture(At("green.svg", 20, 20, 120, 80));
  r.DrawPicture(At("blue.svg", 150, 120, 90, 90));
  PictureDraw walker = At("red.svg", walk ? 30.0f + 7.3f * f : 30.0f, 90, 40, 40);
  walker.tint = {1, 1, 1, 0.7f};
  r.DrawPicture(walker);
  PictureDraw hand = At("arrow.svg", 200, 30, 60, 60);
  hand.rotationDeg = turn ? 12.0f * f : 0;
  r.DrawPicture(hand);
  r.DrawPicture(At("blue.svg", 100, 60, 50, 50));  // in front of the walker where they cross
  // An opaque picture that hides the walker on some frames and part of it on others, and a wash
  // with a soft edge (drawn as fills) sliding over the scenery.
  if (cover && f % 3 != 2) r.DrawPicture(At("arrow.svg", 20, 70, 90, 90));
  if (cover) r.DrawPicture(At("wash.svg", 150.0f + 3.5f * f, 20, 97, 55));
  r.FillRect({0, 0, kW, kH}, {1, 0.8f, 0.4f, 0.15f});
  r.SetClip(nullptr);
  TextDraw t;
  t.text = relabel ? "frame " + std::to_string(f) : "still";
  t.box = {10, 200, 150, 30};
  t.pixelSize = 16;
  r.DrawText(t);
  if (cover && f % 4 == 1) r.FillRect({5, 190, 170, 45}, {0.2f, 0.2f, 0.2f, 1});  // over the label
}

SDL_Surface* Load(SdlRenderer& r, const std::string& name) {
  auto path = dw::test::TestTempDir() / ("dogweek-retained-" + std::to_string(::getpid()) + name + ".png");
  EXPECT_TRUE(r.SavePng(path.string()));
  SDL_Surface* raw = IMG_Load(path.string().c_str());
  std::filesystem::remove(path);
  if (!raw) return nullptr;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  return s;
}

// Largest channel difference between two same-sized ARGB surfaces.
int MaxDifference(SDL_Surface* a, SDL_Surface* b) {
  int worst = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      Uint32 pa = static_cast<Uint32*>(a->pixels)[y * a->pitch / 4 + x];
      Uint32 pb = static_cast<Uint32*>(b->pixels)[y * b->pitch / 4 + x];
      for (int shift = 0; shift < 24; shift += 8)
        worst =
            std::max(worst, std::abs(static_cast<int>((pa >> shift) & 255) - static_cast<int>((pb >> shift) & 255)));
    }
  return worst;
}

struct Case {
  const char* name;
  bool walk, turn, relabel, cover;
};

class Retained : public ::testing::TestWithParam<std::tuple<Case, SdlRenderer::Keep>> {};

TEST_P(Retained, EveryFrameMatchesAWholeRedraw) {
  const Case& c = std::get<0>(GetParam());
  const SdlRenderer::Keep keep = std::get<1>(GetParam());
  SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(window);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(window);
  ASSERT_TRUE(sdl);
  {
    auto retained = SdlRenderer::ForRenderer(sdl, {kArt}, keep);
    auto whole = SdlRenderer::Offscreen(kW, kH, {kArt});
    for (int f = 0; f < 12; ++f) {
      Scene(*retained, f, c.walk, c.turn, c.relabel, c.cover);
      retained->Flush();
      Scene(*whole, f, c.walk, c.turn, c.relabel, c.cover);
      SDL_Surface* want = Load(*whole, "whole");
      SDL_Surface* got = Load(*retained, "retained");
      ASSERT_TRUE(want && got);
      EXPECT_LE(MaxDifference(want, got), 2) << c.name << " frame " << f;
      SDL_FreeSurface(want);
      SDL_FreeSurface(got);
      retained->EndFrame();
      whole->EndFrame();
    }
    auto stats = retained->GetStats();
    EXPECT_EQ(stats.fullRedraws, 1) << c.name << ": only the first frame is drawn whole";
    EXPECT_EQ(stats.partialRedraws, 11) << c.name << ": later frames redraw only what changed";
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(window);
}

INSTANTIATE_TEST_SUITE_P(Frames, Retained,
                         ::testing::Combine(::testing::Values(Case{"still", false, false, false, false},
                                                              Case{"walker", true, false, false, false},
                                                              Case{"turning hand", false, true, false, false},
                                                              Case{"changing label", false, false, true, false},
                                                              Case{"covers coming and going", true, false, true, true},
                                                              Case{"all at once", true, true, true, true}),
                                            ::testing::Values(SdlRenderer::Keep::AUTO, SdlRenderer::Keep::BACK_BUFFER)),
                         [](const auto& info) {
                           std::string n =
                               std::string(std::get<0>(info.param).name) +
                               (std::get<1>(info.param) == SdlRenderer::Keep::AUTO ? " in place" : " on a back buffer");
                           for (auto& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST(DamageTracker, RedrawsWhatChangedAndAllWhenItMustNot) {
  struct Row {
    const char* name;
    std::vector<std::pair<uint64_t, DamageRect>> before, after;
    int width;  // of the second frame (the first is 100 wide)
    bool full;
    std::vector<DamageRect> rects;
  };
  const DamageRect a{0, 0, 10, 10}, b{50, 50, 10, 10}, moved{52, 50, 10, 10};
  const std::vector<Row> rows = {
      {"nothing changed", {{1, a}, {2, b}}, {{1, a}, {2, b}}, 100, false, {}},
      {"one moved: old and new place, merged", {{1, a}, {2, b}}, {{1, a}, {3, moved}}, 100, false, {{50, 50, 12, 10}}},
      {"one gone", {{1, a}, {2, b}}, {{1, a}}, 100, false, {b}},
      {"one added", {{1, a}}, {{1, a}, {2, b}}, 100, false, {b}},
      {"same commands in another order", {{1, a}, {2, b}}, {{2, b}, {1, a}}, 100, true, {}},
      {"resized", {{1, a}}, {{1, a}}, 120, true, {}},
      {"most of the screen changed", {{1, {0, 0, 100, 100}}}, {{2, {0, 0, 100, 100}}}, 100, true, {}},
      {"a twin kept once", {{1, a}, {1, a}}, {{1, a}}, 100, false, {a}},
  };
  for (auto& row : rows) {
    DamageTracker t;
    t.Begin(100, 100);
    for (auto& [h, r] : row.before) t.Add(h, r);
    EXPECT_TRUE(t.End().full) << row.name << ": the first frame is drawn whole";
    t.Begin(row.width, 100);
    for (auto& [h, r] : row.after) t.Add(h, r);
    auto got = t.End();
    EXPECT_EQ(got.full, row.full) << row.name;
    if (!row.full) {
      ASSERT_EQ(got.rects.size(), row.rects.size()) << row.name;
      for (size_t i = 0; i < got.rects.size(); ++i) {
        EXPECT_EQ(got.rects[i].x, row.rects[i].x) << row.name;
        EXPECT_EQ(got.rects[i].y, row.rects[i].y) << row.name;
        EXPECT_EQ(got.rects[i].w, row.rects[i].w) << row.name;
        EXPECT_EQ(got.rects[i].h, row.rects[i].h) << row.name;
      }
    }
  }
}

}  // namespace
}  // namespace dw::test
