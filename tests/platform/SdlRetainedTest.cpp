// The window's frames are redrawn only where they changed. Whatever a frame draws, the picture must
// be the one a renderer drawing every frame whole produces, and still scenery must cost no redraw.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <tuple>

#include "Fixture.h"
#include "platform/DamageTracker.h"
#include "platform/sdl/SdlRenderer.h"

namespace dw::test {
namespace {

const std::string kArt = std::string(DOGWEEK_TEST_SCENES) + "/art";
// Shared by the window surface, the off-screen renderer and the loops in `MaxDifference`, so all
// three agree on the size.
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

// Everything drawn depends only on `f` and the flags, so calling this once per renderer gives both
// the same frame. Any state kept between calls would make the comparison meaningless.
void Scene(Renderer& r, int f, bool walk, bool turn, bool relabel, bool cover) {
  r.SetClip(nullptr);
  r.Clear({0, 0, 0, 1});
  PixelRect view{10, 10, 300, 220};
  r.FillRect(view, {0.3f, 0.5f, 0.7f, 1});
  r.SetClip(&view);
  r.DrawPicture(At("green.svg", 20, 20, 120, 80));
  r.DrawPicture(At("blue.svg", 150, 120, 90, 90));
  // The step is fractional on purpose of coverage: at frame 1 the left edge is at 37.3, so changed
  // areas don't fall on whole pixels.
  PictureDraw walker = At("red.svg", walk ? 30.0f + 7.3f * f : 30.0f, 90, 40, 40);
  // Being translucent, the walker shows what lies beneath it; painting it again over its own old
  // pixels would give a different colour.
  walker.tint = {1, 1, 1, 0.7f};
  r.DrawPicture(walker);
  PictureDraw hand = At("arrow.svg", 200, 30, 60, 60);
  // At frame 4 the hand is turned 48 degrees and its corners reach about 42 pixels from the
  // centre, not 30, so the area it touches is larger than `dest`.
  hand.rotationDeg = turn ? 12.0f * f : 0;
  r.DrawPicture(hand);
  r.DrawPicture(At("blue.svg", 100, 60, 50, 50));  // in front of the walker where they cross
  // An opaque picture that hides the walker on some frames and part of it on others, and a wash
  // with a soft edge (drawn as fills) sliding over the scenery.
  if (cover && f % 3 != 2) r.DrawPicture(At("arrow.svg", 20, 70, 90, 90));
  // The left edge moves from 150 to 188.5 over frames 0 to 11, landing on half pixels at odd
  // frames.
  if (cover) r.DrawPicture(At("wash.svg", 150.0f + 3.5f * f, 20, 97, 55));
  // The clip is still `view`, so this tints only the 300x220 world area. It blends over everything
  // below, so a redrawn patch must receive it exactly once.
  r.FillRect({0, 0, kW, kH}, {1, 0.8f, 0.4f, 0.15f});
  r.SetClip(nullptr);
  TextDraw t;
  t.text = relabel ? "frame " + std::to_string(f) : "still";
  t.box = {10, 200, 150, 30};
  t.pixelSize = 16;
  r.DrawText(t);
  // Drawn on frames 1, 5 and 9 only, so the label is hidden and then has to reappear on the next
  // frame.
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
  // Both surfaces must be at least kW by kH, as the loops don't check their sizes.
  int worst = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // `pitch` is in bytes and may include padding, so it is divided by 4 to step in whole
      // pixels.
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

// Each scene runs once per `Keep` mode: six cases by two modes make twelve tests.
class Retained : public ::testing::TestWithParam<std::tuple<Case, SdlRenderer::Keep>> {};

TEST_P(Retained, EveryFrameMatchesAWholeRedraw) {
  const Case& c = std::get<0>(GetParam());
  const SdlRenderer::Keep keep = std::get<1>(GetParam());
  SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(window);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(window);
  ASSERT_TRUE(sdl);
  {
    // The inner block ends `retained` before `SDL_DestroyRenderer` destroys the `sdl` it draws
    // with; the surface under both is freed last.
    auto retained = SdlRenderer::ForRenderer(sdl, {kArt}, keep);
    auto whole = SdlRenderer::Offscreen(kW, kH, {kArt});
    for (int f = 0; f < 12; ++f) {
      Scene(*retained, f, c.walk, c.turn, c.relabel, c.cover);
      // `Flush` comes before the pixels are read and `EndFrame` only after, so the comparison sees
      // frame `f` itself.
      retained->Flush();
      Scene(*whole, f, c.walk, c.turn, c.relabel, c.cover);
      SDL_Surface* want = Load(*whole, "whole");
      SDL_Surface* got = Load(*retained, "retained");
      ASSERT_TRUE(want && got);
      // Two steps out of 255 per channel are tolerated; a stale or doubly blended patch would
      // normally differ by more.
      EXPECT_LE(MaxDifference(want, got), 2) << c.name << " frame " << f;
      SDL_FreeSurface(want);
      SDL_FreeSurface(got);
      retained->EndFrame();
      whole->EndFrame();
    }
    auto stats = retained->GetStats();
    // The counts add up to the 12 frames of the loop. The "still" case expects 11 partial redraws
    // as well, so a frame with no changes counts as partial.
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
                           // The mode suffix keeps the two runs of a case apart, giving
                           // `still_in_place` and `still_on_a_back_buffer`.
                           std::string n =
                               std::string(std::get<0>(info.param).name) +
                               (std::get<1>(info.param) == SdlRenderer::Keep::AUTO ? " in place" : " on a back buffer");
                           for (auto& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

// A camera moving over a world wider than the screen: the scenery (flipped, faded, and a few things
// at other fractions of a pixel: turned, a wash, a label) moves by the camera's step, the walker stays in the
// middle, a wash and a blended fill cover the whole view, and the HUD stays where it is.
void Scrolled(Renderer& r, int f, float stepX, float stepY) {
  const float cx = -stepX * static_cast<float>(f), cy = -stepY * static_cast<float>(f);
  r.SetClip(nullptr);
  r.Clear({0, 0, 0, 1});
  PixelRect view{0, 0, kW, kH};
  r.FillRect(view, {0.3f, 0.5f, 0.7f, 1});
  r.SetClip(&view);
  r.DrawPicture(At("arrow.svg", cx - 160.9f, cy - 120.75f, 2 * kW, 2 * kH));  // the ground, wider than the screen
  for (int i = 0; i < 9; ++i) {
    PictureDraw d = At(i % 3 == 1 ? "green.svg" : "arrow.svg", cx + 70.0f * static_cast<float>(i) - 59.9f,
                       cy + 30.25f + 13.0f * static_cast<float>(i % 3), 50, 40);
    d.flipX = i % 3 == 2;
    d.tint = {1, 1, 1, i % 4 == 3 ? 0.6f : 1.0f};
    r.DrawPicture(d);
  }
  PictureDraw turned = At("arrow.svg", cx + 100.5f, cy + 196, 30, 30);
  turned.rotationDeg = 30;
  r.DrawPicture(turned);
  r.DrawPicture(At("wash.svg", cx + 230.3f, cy + 160, 60, 30));
  TextDraw label;
  label.text = "sign";
  label.box = {cx + 40.5f, cy + 170, 80, 24};
  label.pixelSize = 14;
  r.DrawText(label);
  PictureDraw walker = At("red.svg", 140, 100, 40, 40);
  walker.tint = {1, 1, 1, 0.7f};
  r.DrawPicture(walker);
  PictureDraw tint = At("green.svg", -20, -20, kW + 40, kH + 40);  // the hour's tint over the view
  tint.tint = {1, 1, 1, 0.2f};
  r.DrawPicture(tint);
  r.FillRect({0, 0, kW, kH}, {1, 0.8f, 0.4f, 0.15f});
  r.SetClip(nullptr);
  r.DrawPicture(At("blue.svg", 8, 8, 36, 36));
  PictureDraw hand = At("arrow.svg", 14, 14, 24, 24);
  hand.rotationDeg = 10.0f * static_cast<float>(f);
  r.DrawPicture(hand);
  // A clock whose hands stand still over its opaque face, one that moves on now and then, and a
  // still hand with the world showing round it.
  r.DrawPicture(At("arrow.svg", 8, 186, 48, 48));
  PictureDraw hour = At("hand.svg", 8, 186, 48, 48);
  hour.rotationDeg = 120;
  r.DrawPicture(hour);
  PictureDraw minute = At("hand.svg", 8, 186, 48, 48);
  minute.rotationDeg = 40.0f + 30.0f * static_cast<float>(f / 5);
  minute.flipX = true;
  r.DrawPicture(minute);
  PictureDraw loose = At("hand.svg", 250, 60, 48, 48);
  loose.rotationDeg = 75;
  r.DrawPicture(loose);
  TextDraw hud;
  hud.text = "frame " + std::to_string(f);
  hud.box = {200, 8, 110, 24};
  hud.pixelSize = 14;
  r.DrawText(hud);
}

struct Scroll {
  const char* name;
  float stepX, stepY;
};

// Recorded off-screen (snapshots) the frame is drawn in place and can be moved; a window on a back
// buffer is drawn whole when the scenery moves.
enum class Target { RECORDED, BACK_BUFFER };

class Scrolling : public ::testing::TestWithParam<std::tuple<Scroll, Target>> {};

TEST_P(Scrolling, EveryFrameMatchesAWholeRedrawAndTheSceneryIsMovedNotRedrawn) {
  const Scroll& c = std::get<0>(GetParam());
  const Target target = std::get<1>(GetParam());
  SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(window);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(window);
  ASSERT_TRUE(sdl);
  {
    auto retained = target == Target::RECORDED ? SdlRenderer::Offscreen(kW, kH, {kArt}, SdlRenderer::Drawing::RECORDED)
                                               : SdlRenderer::ForRenderer(sdl, {kArt}, SdlRenderer::Keep::BACK_BUFFER);
    auto whole = SdlRenderer::Offscreen(kW, kH, {kArt});
    for (int f = 0; f < 16; ++f) {
      Scrolled(*retained, f, c.stepX, c.stepY);
      retained->Flush();
      Scrolled(*whole, f, c.stepX, c.stepY);
      SDL_Surface* want = Load(*whole, "whole");
      SDL_Surface* got = Load(*retained, "retained");
      ASSERT_TRUE(want && got);
      EXPECT_EQ(MaxDifference(want, got), 0) << c.name << " frame " << f;
      SDL_FreeSurface(want);
      SDL_FreeSurface(got);
      retained->EndFrame();
      whole->EndFrame();
    }
    // Where the walker, the HUD and the odd ones out happen to crowd together, a frame may still
    // be cheaper drawn whole; most are not.
    if (target == Target::RECORDED) {
      auto stats = retained->GetStats();
      EXPECT_LE(stats.fullRedraws, 3) << c.name << ": the scenery is moved, not drawn again";
      EXPECT_GE(stats.turnsKept, 10) << c.name << ": the clock's still hands are kept, not turned again";
    }
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(window);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, Scrolling,
    ::testing::Combine(::testing::Values(Scroll{"by half pixels", 7.5f, 0}, Scroll{"by odd fractions", 3.3f, 0},
                                         Scroll{"backwards and down", -4.25f, 2.5f}, Scroll{"upwards only", 0, -6}),
                       ::testing::Values(Target::RECORDED, Target::BACK_BUFFER)),
    [](const auto& info) {
      std::string n = std::string(std::get<0>(info.param).name) +
                      (std::get<1>(info.param) == Target::RECORDED ? " recorded off screen" : " on a back buffer");
      for (auto& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// A frame lacking pictures (a scene's first) is not drawn while they are made: the window keeps
// the last frame, never a half-drawn one, and the frame drawn once they are ready is the whole
// redraw's. From an empty picture cache (pictures rasterised) and a warm one (read from disk), and
// under an opaque cover, which waits for none of what it hides.
class Held : public ::testing::TestWithParam<SdlRenderer::Keep> {};

TEST_P(Held, AFrameLackingPicturesLeavesTheLastOnTheWindowUntilItCanBeDrawnWhole) {
  const std::filesystem::path cache = TestTempDir("held-frame-cache");
  std::filesystem::remove_all(cache);
  const char* old = std::getenv("DOGWEEK_CACHE_DIR");
  const std::string saved = old ? old : "";
  ::setenv("DOGWEEK_CACHE_DIR", cache.c_str(), 1);
  SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(window);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(window);
  ASSERT_TRUE(sdl);
  {
    auto whole = SdlRenderer::Offscreen(kW, kH, {kArt});
    Scene(*whole, 1, true, true, true, true);
    SDL_Surface* want = Load(*whole, "whole");
    ASSERT_TRUE(want);
    for (const char* start : {"empty cache", "warm cache"}) {
      auto r = SdlRenderer::ForRenderer(sdl, {kArt}, GetParam());
      r->Clear({0.1f, 0.6f, 0.2f, 1});  // the menu's last frame, of no pictures
      ASSERT_TRUE(r->TryFlush());
      SDL_Surface* menu = Load(*r, "menu");
      Scene(*r, 1, true, true, true, true);
      int held = 0;
      for (; !r->TryFlush() && held < 10000; ++held) {
        SDL_Surface* shown = Load(*r, "held");
        ASSERT_TRUE(menu && shown);
        EXPECT_EQ(MaxDifference(menu, shown), 0) << start << ": a held frame puts nothing on the window";
        SDL_FreeSurface(shown);
        r->AwaitPictures(1.0);
      }
      EXPECT_GT(held, 0) << start << ": the pictures are made while the frame is held";
      SDL_Surface* got = Load(*r, "shown");
      ASSERT_TRUE(got);
      EXPECT_LE(MaxDifference(want, got), 2) << start;
      r->EndFrame();
      Scene(*r, 1, true, true, true, true);
      EXPECT_TRUE(r->TryFlush()) << start << ": the same frame again has what it shows";
      SDL_FreeSurface(menu);
      SDL_FreeSurface(got);
    }
    SDL_FreeSurface(want);
    // Under an opaque cover, the pictures hidden there do not hold the frame: the cover is drawn
    // at once while they are made, and the frame the cover goes from is the whole redraw's.
    std::filesystem::remove_all(cache);
    auto covered = SdlRenderer::ForRenderer(sdl, {kArt}, GetParam());
    auto cover = [](Renderer& r) {
      Scene(r, 3, true, true, true, true);
      r.FillRect({0, 0, kW, kH}, {0.98f, 0.9f, 0.77f, 1});
    };
    cover(*covered);
    EXPECT_TRUE(covered->TryFlush()) << "the cover is drawn without waiting for what it hides";
    auto plain = SdlRenderer::Offscreen(kW, kH, {kArt});
    cover(*plain);
    SDL_Surface* coverWant = Load(*plain, "cover-whole");
    SDL_Surface* coverGot = Load(*covered, "cover");
    ASSERT_TRUE(coverWant && coverGot);
    EXPECT_EQ(MaxDifference(coverWant, coverGot), 0);
    covered->EndFrame();
    Scene(*covered, 4, true, true, true, true);
    covered->Flush();
    Scene(*plain, 4, true, true, true, true);
    SDL_Surface* afterWant = Load(*plain, "after-whole");
    SDL_Surface* afterGot = Load(*covered, "after");
    ASSERT_TRUE(afterWant && afterGot);
    EXPECT_LE(MaxDifference(afterWant, afterGot), 2) << "the frame after the cover";
    for (SDL_Surface* s : {coverWant, coverGot, afterWant, afterGot}) SDL_FreeSurface(s);
    // A renderer closed while its frame is held ends cleanly.
    std::filesystem::remove_all(cache);
    auto closing = SdlRenderer::ForRenderer(sdl, {kArt}, GetParam());
    Scene(*closing, 1, true, true, true, true);
    EXPECT_FALSE(closing->TryFlush());
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(window);
  std::filesystem::remove_all(cache);
  if (old)
    ::setenv("DOGWEEK_CACHE_DIR", saved.c_str(), 1);
  else
    ::unsetenv("DOGWEEK_CACHE_DIR");
}

INSTANTIATE_TEST_SUITE_P(Window, Held, ::testing::Values(SdlRenderer::Keep::AUTO, SdlRenderer::Keep::BACK_BUFFER),
                         [](const auto& info) {
                           return std::string(info.param == SdlRenderer::Keep::AUTO ? "InPlace" : "BackBuffer");
                         });

// Each row feeds two frames to a fresh tracker through `Begin`, `Add` and `End`, then checks the
// second result. The number paired with a rectangle identifies the command: a changed command gets
// a new number, as 2 becomes 3 in the "one moved" row.
TEST(DamageTracker, RedrawsWhatChangedAndAllWhenItMustNot) {
  struct Row {
    const char* name;
    std::vector<std::pair<uint64_t, DamageRect>> before, after;
    int width;  // of the second frame (the first is 100 wide)
    bool full;
    std::vector<DamageRect> rects;
  };
  // `b` spans x 50 to 60 and `moved` spans 52 to 62, so their merged damage is 50 to 62, the width
  // of 12 expected below.
  const DamageRect a{0, 0, 10, 10}, b{50, 50, 10, 10}, moved{52, 50, 10, 10};
  // Order counts because overlapping commands paint over each other, so a swap asks for a full
  // redraw. Repeats count too: with two equal commands before and one after, `a` is damaged
  // although its number is still present.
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
    // Rows expecting a full redraw leave `rects` unchecked, so their empty list says nothing about
    // what the tracker returns.
    if (!row.full) {
      // Must be an ASSERT: it stops the test before the loop could index past the end of
      // `row.rects`.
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

TEST(DamageTracker, MovesTheLastFrameWithTheScenery) {
  struct Item {
    uint64_t hash;
    DamageRect bounds;
    Motion motion;
  };
  const Motion wash{Motion::Kind::COVERS, 7};
  auto ground = [](int x) {
    return Item{100 + static_cast<uint64_t>(x), {x, 0, 300, 100}, {Motion::Kind::SHIFTS, 1, x, 0}};
  };
  auto tree = [](int x, int y) {
    return Item{200 + static_cast<uint64_t>(x), {x, y, 10, 10}, {Motion::Kind::SHIFTS, 2, x, y}};
  };
  const Item walker{50, {40, 40, 10, 10}, {}};
  const Item cover{60, {-10, -10, 120, 120}, wash};
  struct Row {
    const char* name;
    std::vector<Item> before, after;
    bool mayShift;
    bool full;
    int shiftX, shiftY;
    std::vector<DamageRect> rects;
  };
  const std::vector<Row> rows = {
      {"the ground moved: the walker redrawn in both places and the strip uncovered",
       {ground(-20), walker, cover},
       {ground(-25), walker, cover},
       true,
       false,
       -5,
       0,
       {{35, 40, 15, 10}, {95, 0, 5, 100}}},
      {"a tree that did not keep up with the ground",
       {ground(-20), tree(60, 10), cover},
       {ground(-25), tree(59, 10), cover},
       true,
       false,
       -5,
       0,
       {{55, 10, 14, 10}, {95, 0, 5, 100}}},
      {"moved down and right",
       {ground(-20)},
       {Item{1, {-17, 4, 300, 100}, {Motion::Kind::SHIFTS, 1, -17, 4}}},
       true,
       false,
       3,
       4,
       {{0, 0, 3, 100}, {3, 0, 97, 4}}},
      {"a caller that cannot move its pixels redraws",
       {ground(-20), walker},
       {ground(-25), walker},
       false,
       true,
       0,
       0,
       {}},
      {"kept in another order", {ground(-20), tree(60, 10)}, {tree(55, 10), ground(-25)}, true, true, 0, 0, {}},
      {"what cannot follow a shift is never taken as moved",
       {Item{1, {0, 0, 100, 100}, {}}},
       {Item{2, {0, 0, 100, 100}, {}}},
       true,
       true,
       0,
       0,
       {}},
      {"nothing moved", {ground(-20), walker}, {ground(-20), walker}, true, false, 0, 0, {}},
  };
  for (auto& row : rows) {
    DamageTracker t;
    t.Begin(100, 100);
    for (auto& i : row.before) t.Add(i.hash, i.bounds, i.motion);
    EXPECT_TRUE(t.End(row.mayShift).full) << row.name << ": the first frame is drawn whole";
    t.Begin(100, 100);
    for (auto& i : row.after) t.Add(i.hash, i.bounds, i.motion);
    auto got = t.End(row.mayShift);
    EXPECT_EQ(got.full, row.full) << row.name;
    if (row.full) continue;
    EXPECT_EQ(got.shiftX, row.shiftX) << row.name;
    EXPECT_EQ(got.shiftY, row.shiftY) << row.name;
    ASSERT_EQ(got.rects.size(), row.rects.size()) << row.name;
    for (size_t i = 0; i < got.rects.size(); ++i) {
      EXPECT_EQ(got.rects[i].x, row.rects[i].x) << row.name << " rect " << i;
      EXPECT_EQ(got.rects[i].y, row.rects[i].y) << row.name << " rect " << i;
      EXPECT_EQ(got.rects[i].w, row.rects[i].w) << row.name << " rect " << i;
      EXPECT_EQ(got.rects[i].h, row.rects[i].h) << row.name << " rect " << i;
    }
  }
}

}  // namespace
}  // namespace dw::test
