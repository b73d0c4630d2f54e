// Pictures rasterised in an earlier run come back from the disk cache exactly, and an entry that
// is damaged in any way is treated as absent, never shown.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "Fixture.h"
#include "platform/sdl/RasterCache.h"

namespace dw::test {
namespace {

class RasterCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = dw::test::TestTempDir() / ("dogweek-raster-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  static SDL_Surface* Picture(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = 0xFF000000u | static_cast<Uint32>(x * 7 + y * 131);
    return s;
  }
  static bool Same(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
      if (std::memcmp(static_cast<char*>(a->pixels) + y * a->pitch, static_cast<char*>(b->pixels) + y * b->pitch,
                      static_cast<size_t>(a->w) * 4) != 0)
        return false;
    return true;
  }
  std::filesystem::path dir_;
};

TEST_F(RasterCacheTest, WhatWasStoredComesBackForTheSameContentAndSizeOnly) {
  RasterCache cache(dir_.string());
  SDL_Surface* made = Picture(37, 21);  // the rasteriser's shape, a pixel off the asked 36 x 21
  cache.Store("<svg a/>", 36, 21, made);
  SDL_Surface* back = cache.Load("<svg a/>", 36, 21);
  ASSERT_TRUE(back);
  EXPECT_TRUE(Same(made, back));
  SDL_FreeSurface(back);
  EXPECT_EQ(cache.Load("<svg b/>", 36, 21), nullptr) << "other content";
  EXPECT_EQ(cache.Load("<svg a/>", 36, 22), nullptr) << "other size";
  EXPECT_EQ(RasterCache("").Load("<svg a/>", 36, 21), nullptr) << "a cache that is off holds nothing";
  SDL_FreeSurface(made);
  for (auto& e : std::filesystem::directory_iterator(dir_))
    EXPECT_EQ(e.path().extension(), ".px") << "no temporary file left: " << e.path();
}

TEST_F(RasterCacheTest, ADamagedEntryIsAbsent) {
  struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
  };
  const std::vector<Damage> damages = {
      {"empty file", [](std::string& b) { b.clear(); }},
      {"header only", [](std::string& b) { b.resize(32); }},
      {"one pixel short", [](std::string& b) { b.resize(b.size() - 4); }},
      {"bytes after the pixels", [](std::string& b) { b += "tail"; }},
      {"a pixel changed", [](std::string& b) { b[b.size() / 2] ^= 0x40; }},
      {"another magic", [](std::string& b) { b[0] = 'X'; }},
      {"a huge size in the header",
       [](std::string& b) {
         b[8] = '\xff';
         b[9] = '\xff';
         b[10] = '\xff';
       }},
      {"the content hash of another picture", [](std::string& b) { b[16] ^= 1; }},
  };
  RasterCache cache(dir_.string());
  for (auto& d : damages) {
    SDL_Surface* made = Picture(20, 10);
    cache.Store("<svg/>", 20, 10, made);
    SDL_FreeSurface(made);
    std::string path = cache.PathFor("<svg/>", 20, 10);
    std::string bytes;
    {
      std::ifstream in(path, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    d.apply(bytes);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(cache.Load("<svg/>", 20, 10), nullptr) << d.name;
  }
}

}  // namespace
}  // namespace dw::test
