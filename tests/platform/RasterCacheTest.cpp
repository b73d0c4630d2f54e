// Pictures rasterised in an earlier run come back from the disk cache exactly, and an entry that
// is damaged in any way is treated as absent, never shown.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>

#include "Fixture.h"
#include "platform/sdl/RasterCache.h"

namespace dw::test {
namespace {

// Stores generated pictures in a disk cache, then checks that a whole entry loads back pixel for
// pixel and that anything else in its place loads as null. The damage tests ask PathFor where an
// entry lies and change that file behind the cache's back. The fixture only removes the folder,
// before and after each test, so a test that stores at once relies on the cache to make it.
// Surfaces from Picture and Load are the test's to free.
class RasterCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    dir_ = dw::test::TestTempDir() / ("dogweek-raster-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  static SDL_Surface* Picture(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The pitch is in bytes, hence the division by 4. Pixel (2, 1) gets 14 + 131 = 145, so
    // 0xFF000091; up to 131 pixels wide no two pixels are alike.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = 0xFF000000u | static_cast<Uint32>(x * 7 + y * 131);
    return s;
  }
  static bool Same(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return false;
    // Padding between w * 4 and the pitch may differ, so only the pixels of each row are compared.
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
  SDL_Surface* made = Picture(36, 21);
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
  // The last case clears a bit in the second pixel, whose lowest byte goes from 7 to 3 on a
  // little-endian machine, and leaves the 32-byte header alone, so only a checksum over the pixels
  // can tell.
  const std::vector<Damage> damages = {
      {"empty file", [](std::string& b) { b.clear(); }},
      {"header only", [](std::string& b) { b.resize(32); }},
      {"one pixel short", [](std::string& b) { b.resize(b.size() - 4); }},
      {"bytes after the pixels", [](std::string& b) { b += "tail"; }},
      {"a pixel changed", [](std::string& b) { b[b.size() / 2] ^= 0x40; }},
      {"another magic", [](std::string& b) { b[0] = 'X'; }},
      {"a huge size in the header",
       [](std::string& b) {
         // The width 20 is stored as 14 00 00 00 in little-endian hex; these three bytes make it
         // 0x00FFFFFF, or 16777215.
         b[8] = '\xff';
         b[9] = '\xff';
         b[10] = '\xff';
       }},
      {"the content hash of another picture", [](std::string& b) { b[16] ^= 1; }},
      {"pixels without their checksum", [](std::string& b) { b[32 + 4] &= ~0x04; }},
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

// What lies where an entry belongs is outside input: another program, or a user, may put anything
// there. Each of these is absent, found so from the header and the file's size alone (before any
// memory is set aside for the pixels it claims), and looking never blocks.
TEST_F(RasterCacheTest, AnythingButAWholeEntryOfTheAskedSizeIsAbsentAndLookingNeverBlocks) {
  RasterCache cache(dir_.string());
  const std::string path = cache.PathFor("<svg/>", 20, 10);
  // An entry made whole by the cache itself for another size, then put where the 20 x 10 one goes.
  auto entryOfSize = [&](int w, int h) {
    SDL_Surface* made = Picture(w, h);
    cache.Store("<svg/>", w, h, made);
    SDL_FreeSurface(made);
    // For 20 x 10 both paths are the same, and renaming a file to itself leaves it as it is.
    std::filesystem::rename(cache.PathFor("<svg/>", w, h), path);
  };
  auto headerClaiming = [&](unsigned w, unsigned h) {
    entryOfSize(20, 10);
    std::string bytes;
    {
      std::ifstream in(path, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The file keeps its size. 8192 x 8192 would need 268435456 bytes of pixels, but 10 x 20 needs
    // the same 800 as 20 x 10, so there only the width and height can tell.
    std::memcpy(bytes.data() + 8, &w, 4);
    std::memcpy(bytes.data() + 12, &h, 4);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  };
  struct Case {
    const char* name;
    std::function<void()> make;
  };
  const std::vector<Case> cases = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
      {"a folder", [&] { std::filesystem::create_directories(path); }},
      {"a whole 1 x 1 entry", [&] { entryOfSize(1, 1); }},
      {"a whole entry with width and height swapped", [&] { entryOfSize(10, 20); }},
      {"a header claiming 8192 x 8192 over 20 x 10 pixels", [&] { headerClaiming(8192, 8192); }},
      {"a header claiming 10 x 20 over 20 x 10 pixels", [&] { headerClaiming(10, 20); }},
      {"a file shorter than its header says",
       [&] {
         entryOfSize(20, 10);
         std::filesystem::resize_file(path, std::filesystem::file_size(path) - 1);
       }},
  };
  for (auto& c : cases) {
    // mkfifo fails on a name that is taken, so whatever lies at the path has to go first.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    c.make();
    // On a thread of its own, so that a look that blocks can be timed out.
    auto looked = std::async(std::launch::async, [&] {
      bool found = cache.Find("<svg/>", 20, 10).has_value();
      SDL_Surface* loaded = cache.Load("<svg/>", 20, 10);
      if (loaded) SDL_FreeSurface(loaded);
      return found || loaded;
    });
    if (looked.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      // Let each look stuck opening the FIFO go, so the test can end.
      do {
        // With O_NONBLOCK this open fails at once while no reader waits; when one does, it
        // succeeds and lets the reader's open return. The loop repeats it because Find and Load
        // may each get stuck, and the future's destructor would wait for both.
        int unblock = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (unblock >= 0) ::close(unblock);
      } while (looked.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready);
      ADD_FAILURE() << c.name << ": looking for the entry blocked";
      continue;
    }
    EXPECT_FALSE(looked.get()) << c.name;
  }
}

}  // namespace
}  // namespace dw::test
