// Feeds arbitrary bytes to the picture cache as the entry it would look up, since anything may lie
// in the user's cache folder. The first two bytes choose the size asked for, the rest is the file.
// Beyond not crashing, hanging or allocating what the file claims: a picture that comes back is
// exactly of the asked size, and storing it again gives an entry that reads back the same.
#include <SDL.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdl/RasterCache.h"

namespace {

const std::string& Dir() {
  static const std::string dir = [] {
    std::string d = std::filesystem::temp_directory_path() / ("dogweek-fuzz-raster-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int w = 1 + data[0] % 64, h = 1 + data[1] % 64;
  const std::string content = "<svg viewBox=\"0 0 4 4\"/>";
  dw::RasterCache cache(Dir());
  const std::string path = cache.PathFor(content, w, h);
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data + 2), static_cast<std::streamsize>(size - 2));
  SDL_Surface* got = cache.Load(content, w, h);
  if (got) {
    if (got->w != w || got->h != h) __builtin_trap();
    cache.Store(content, w, h, got);
    SDL_Surface* again = cache.Load(content, w, h);
    if (!again) __builtin_trap();
    for (int y = 0; y < h; ++y)
      if (std::memcmp(static_cast<char*>(got->pixels) + y * got->pitch,
                      static_cast<char*>(again->pixels) + y * again->pitch, static_cast<size_t>(w) * 4) != 0)
        __builtin_trap();
    SDL_FreeSurface(again);
    SDL_FreeSurface(got);
  }
  std::filesystem::remove(path);
  return 0;
}
