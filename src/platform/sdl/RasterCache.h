// RasterCache: rasterised pictures kept on disk between runs, so a start-up reads pixels instead
// of rasterising every SVG again (a few milliseconds each).
//
// Entries live in the user's cache folder ($XDG_CACHE_HOME/dogweek/raster, else
// ~/.cache/dogweek/raster; DOGWEEK_CACHE_DIR overrides, and an empty value turns the cache off),
// one file per picture content and pixel size. Each holds its size and a checksum of its pixels;
// an entry that is short, long, of another size or whose pixels do not match is treated as absent
// and written again. Writes go to a temporary file renamed into place, so a crash never leaves half
// an entry, and two processes writing the same entry leave one whole copy.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace dw {

class RasterCache {
 public:
  // The cache in the user's folder (or none, see above).
  static RasterCache ForUser();
  explicit RasterCache(std::string dir) : dir_(std::move(dir)) {}
  bool Enabled() const { return !dir_.empty(); }

  // The ARGB8888 surface stored for this content rasterised at the asked w x h (the rasteriser
  // keeps the picture's shape, so the surface may be a pixel or two off), or null.
  SDL_Surface* Load(std::string_view content, int w, int h) const;
  // The same in two steps, so the pixels can go straight into memory the caller holds: the entry
  // for this content and asked size (its header looks whole) with the size of its pixels, then
  // those pixels, rows `pitch` bytes apart. Read is false, and the memory unspecified, when the
  // entry turns out damaged.
  struct Entry {
    std::string path;
    int w = 0, h = 0;
    uint64_t checksum = 0;
  };
  std::optional<Entry> Find(std::string_view content, int w, int h) const;
  bool Read(const Entry& entry, void* pixels, int pitch) const;
  // Stores the ARGB8888 surface made for the asked w x h; failures only cost the next start time.
  void Store(std::string_view content, int w, int h, SDL_Surface* pixels) const;

  // The entry's file name (for tests that damage it).
  std::string PathFor(std::string_view content, int w, int h) const;

 private:
  std::string dir_;
};

// A checksum of pixel memory: 64-bit words at a time, cheap next to reading them.
uint64_t PixelChecksum(const void* data, size_t bytes);

}  // namespace dw
