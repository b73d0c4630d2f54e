// A window's pictures come from the disk cache when it holds them (read straight into the
// renderer's textures), and a damaged entry is drawn from the picture again and written anew.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "Fixture.h"
#include "platform/sdl/RasterCache.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/StartPictures.h"

namespace dw::test {
namespace {

const std::string kArt = std::string(DOGWEEK_TEST_SCENES) + "/art";
constexpr int kSide = 64;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A checker no rasteriser would make of the arrow: seen on screen, it came from the cache.
SDL_Surface* Checker() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = ((x / 8 + y / 8) % 2) ? 0xFF00FF00u : 0xFFFF00FFu;
  return s;
}

class PictureCache : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = TestTempDir("picture-cache");
    std::filesystem::remove_all(dir_);
    const char* old = std::getenv("DOGWEEK_CACHE_DIR");
    if (old) saved_ = old;
    hadOld_ = old != nullptr;
    ::setenv("DOGWEEK_CACHE_DIR", dir_.c_str(), 1);
    window_ = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl_ = SDL_CreateSoftwareRenderer(window_);
  }
  void TearDown() override {
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(window_);
    if (hadOld_)
      ::setenv("DOGWEEK_CACHE_DIR", saved_.c_str(), 1);
    else
      ::unsetenv("DOGWEEK_CACHE_DIR");
    std::filesystem::remove_all(dir_);
  }
  // The colour at (x, y) after a window frame showing the arrow over the top-left corner.
  Uint32 Draw(int x, int y) {
    auto r = SdlRenderer::ForRenderer(sdl_, {kArt});
    r->Clear({0, 0, 0, 1});
    PictureDraw d;
    d.picture = "arrow.svg";
    d.dest = {0, 0, kSide, kSide};
    r->DrawPicture(d);
    PictureDraw other = d;  // a second picture, so the frame prepares more than one
    other.picture = "red.svg";
    other.dest = {70, 70, 20, 20};
    r->DrawPicture(other);
    r->Flush();
    return static_cast<Uint32*>(window_->pixels)[y * window_->pitch / 4 + x] & 0xFFFFFFu;
  }
  std::filesystem::path dir_;
  std::string saved_;
  bool hadOld_ = false;
  SDL_Surface* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
};

TEST_F(PictureCache, TheWindowDrawsWhatTheCacheHoldsAndRedrawsADamagedEntry) {
  ASSERT_TRUE(sdl_);
  const std::string svg = ReadAll(kArt + "/arrow.svg");
  RasterCache cache(dir_.string());
  // (4, 4) is yellow in the arrow and magenta in the checker's first square.
  const Uint32 yellow = Draw(4, 4);
  EXPECT_NE(yellow, 0xFF00FFu);
  const std::string rasterised = ReadAll(cache.PathFor(svg, kSide, kSide));
  ASSERT_FALSE(rasterised.empty()) << "the first frame stores what it rasterised";

  SDL_Surface* checker = Checker();
  cache.Store(svg, kSide, kSide, checker);
  SDL_FreeSurface(checker);
  EXPECT_EQ(Draw(4, 4), 0xFF00FFu) << "the cached pixels are drawn";
  EXPECT_EQ(Draw(12, 4), 0x00FF00u);

  std::string bytes = ReadAll(cache.PathFor(svg, kSide, kSide));
  bytes[bytes.size() / 2] ^= 0x40;
  std::ofstream(cache.PathFor(svg, kSide, kSide), std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  EXPECT_EQ(Draw(4, 4), yellow) << "a damaged entry is never shown: the picture is rasterised again";
  EXPECT_EQ(ReadAll(cache.PathFor(svg, kSide, kSide)), rasterised) << "and the entry is written whole again";
}

// A picture just off the screen is made between frames, so the frame the camera brings it in draws
// it at once, with the pixels it would have had made on the spot; a renderer closed with such work
// under way ends cleanly.
TEST_F(PictureCache, APictureExpectedOffTheScreenIsMadeBeforeItIsDrawnWithTheSamePixels) {
  ASSERT_TRUE(sdl_);
  const Uint32 onTheSpot = Draw(4, 4);
  std::filesystem::remove_all(dir_);  // made anew ahead, not read back
  auto r = SdlRenderer::ForRenderer(sdl_, {kArt});
  PictureDraw d;
  d.picture = "arrow.svg";
  d.dest = {0, 0, kSide, kSide};
  r->Expect(d);
  EXPECT_EQ(r->GetStats().cachedPictures, 0u) << "nothing is made during the frame that expects it";
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (r->GetStats().cachedPictures == 0 && std::chrono::steady_clock::now() < deadline) {
    r->Clear({0, 0, 0, 1});
    r->Flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(r->GetStats().cachedPictures, 1u) << "made between frames";
  const long made = r->GetStats().rasterised;
  r->Clear({0, 0, 0, 1});
  r->DrawPicture(d);
  r->Flush();
  EXPECT_EQ(r->GetStats().rasterised, made) << "the frame that shows it makes nothing";
  EXPECT_EQ(static_cast<Uint32*>(window_->pixels)[4 * window_->pitch / 4 + 4] & 0xFFFFFFu, onTheSpot);

  auto closing = SdlRenderer::ForRenderer(sdl_, {kArt});
  for (int side : {30, 31, 32, 33, 34, 35}) {
    d.dest = {0, 0, static_cast<float>(side), static_cast<float>(side)};
    closing->Expect(d);
  }
  closing->Flush();
  closing.reset();
}

// A window holds the pictures it draws or expects soon, no more: one the disk cache holds is read
// at the frame after it is first expected, straight into its texture; one neither drawn nor
// expected for a few seconds goes, and when it is expected again it is made again (ahead, once the
// cache has lost it too) and drawn with its own pixels.
TEST_F(PictureCache, AWindowLetsGoOfPicturesItNeitherDrawsNorExpectsAndMakesThemAgain) {
  ASSERT_TRUE(sdl_);
  const Uint32 onTheSpot = Draw(4, 4);
  auto r = SdlRenderer::ForRenderer(sdl_, {kArt});
  PictureDraw d;
  d.picture = "arrow.svg";
  d.dest = {0, 0, kSide, kSide};
  auto frame = [&](bool expect, bool draw) {
    r->Clear({0, 0, 0, 1});
    if (expect) r->Expect(d);
    if (draw) r->DrawPicture(d);
    r->Flush();
    r->EndFrame();
  };
  frame(true, false);
  EXPECT_EQ(r->GetStats().cachedPictures, 1u) << "read from the cache with the frame that expects it";
  for (int i = 0; i < 400; ++i) frame(true, false);
  EXPECT_EQ(r->GetStats().cachedPictures, 1u) << "kept while it is expected";
  for (int i = 0; i < 400; ++i) frame(false, i % 10 == 0);
  EXPECT_EQ(r->GetStats().cachedPictures, 1u) << "kept while it is drawn now and then";
  for (int i = 0; i < 400; ++i) frame(false, false);
  EXPECT_EQ(r->GetStats().cachedPictures, 0u) << "let go when neither";

  std::filesystem::remove_all(dir_);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (r->GetStats().cachedPictures == 0 && std::chrono::steady_clock::now() < deadline) {
    frame(true, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(r->GetStats().cachedPictures, 1u) << "expected again, it is made again ahead";
  frame(false, true);
  EXPECT_EQ(static_cast<Uint32*>(window_->pixels)[4 * window_->pitch / 4 + 4] & 0xFFFFFFu, onTheSpot);
}

// A start lists the pictures its first frames drew; the next start of the scene at the same size
// makes those with its first frame, so the frame that shows them (the house's help panel, a frame
// after the loading cover) is not held for them. A list of another size or scene is not followed,
// and a damaged one is refused with one line and written anew.
TEST_F(PictureCache, AStartMakesWithItsFirstFrameWhatTheLastStartDrewSoonAfter) {
  ASSERT_TRUE(sdl_);
  auto frame = [](SdlRenderer& r, bool red) {
    r.Clear({0, 0, 0, 1});
    PictureDraw d;
    d.picture = "arrow.svg";
    d.dest = {0, 0, kSide, kSide};
    r.DrawPicture(d);
    if (red) {
      d.picture = "red.svg";
      d.dest = {70, 70, 20, 20};
      r.DrawPicture(d);
    }
    r.Flush();
    r.EndFrame();
  };
  auto start = [&](const std::string& scene) {
    auto r = SdlRenderer::ForRenderer(sdl_, {kArt});
    r->ListStartPictures(scene);
    return r;
  };
  const std::string list = StartPicturesPath(dir_.string(), "house", 100, 100);
  {
    auto first = start("house");
    for (bool red : {false, true, false}) frame(*first, red);
  }
  EXPECT_EQ(ReadAll(list), "dogweek start pictures 1\nscreen 100x100\n64 64 arrow.svg\n20 20 red.svg\n");
  auto firstFrameMakes = [&](const std::string& scene) {
    auto r = start(scene);
    frame(*r, false);
    return r->GetStats().cachedPictures;
  };
  EXPECT_EQ(firstFrameMakes("street"), 1u) << "another scene's start";
  EXPECT_EQ(firstFrameMakes("house"), 2u) << "the red square is made, though not drawn yet";
  std::ofstream(list, std::ios::trunc) << "dogweek start pictures 1\nscreen 100x100\n20 20 red.svg\n";
  {
    auto r = start("house");
    frame(*r, false);
    EXPECT_EQ(r->GetStats().cachedPictures, 2u) << "what the list lacks is made with the frame too";
    EXPECT_NE(static_cast<Uint32*>(window_->pixels)[4 * window_->pitch / 4 + 4] & 0xFFFFFFu, 0u) << "and drawn";
  }

  std::ofstream(list, std::ios::trunc) << "dogweek start pictures 1\nscreen 120x100\n20 20 red.svg\n";
  EXPECT_EQ(firstFrameMakes("house"), 1u) << "a list made for another size";

  std::ofstream(list, std::ios::trunc) << "dogweek start pictures 1\nscreen 100x100\n20 20 ../red.svg\n";
  LogCapture log;
  {
    auto damaged = start("house");
    for (bool red : {false, false, false}) frame(*damaged, red);
    EXPECT_EQ(damaged->GetStats().cachedPictures, 1u);
  }
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0], "Pictures: start list '" + list + "' refused: line 3: not a picture's name");
  EXPECT_EQ(ReadAll(list), "dogweek start pictures 1\nscreen 100x100\n64 64 arrow.svg\n");
}

}  // namespace
}  // namespace dw::test
