// RasterCache: rasterised pictures kept on disk between runs, so a start-up reads pixels instead
// of rasterising every SVG again (a few milliseconds each).
//
// Entries live in the user's cache folder ($XDG_CACHE_HOME/dogweek/raster, else
// ~/.cache/dogweek/raster; DOGWEEK_CACHE_DIR overrides, and an empty value turns the cache off),
// one file per picture content and pixel size. Each holds its size and its pixels compressed
// (zstd) with their checksum; an entry that is short, long, of another size or whose pixels do not
// match is treated as absent and written again, and so is anything there that is not a regular
// file (it is never opened for long enough to block). Writes go to a temporary file renamed into
// place, so a crash never leaves half an entry, and two processes writing the same entry leave
// one whole copy.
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
  const std::string& Dir() const { return dir_; }

  // The ARGB8888 surface of w x h stored for this content rasterised at that size, or null.
  SDL_Surface* Load(std::string_view content, int w, int h) const;
  // The same in two steps, so the pixels can go straight into memory the caller holds: the entry
  // for this content and asked size (its header looks whole) with the size of its pixels, then
  // those pixels, rows `pitch` bytes apart. Read is false, and the memory unspecified, when the
  // entry turns out damaged.
  struct Entry {
    std::string path;
    int w = 0, h = 0;
    size_t packed = 0;  // bytes of compressed pixels
  };
  std::optional<Entry> Find(std::string_view content, int w, int h) const;
  bool Read(const Entry& entry, void* pixels, int pitch) const;
  // The last step of Read on the entry's compressed bytes held in memory: false, and the memory
  // unspecified, unless they are exactly the entry's pixels.
  static bool Unpack(const void* packed, size_t bytes, const Entry& entry, void* pixels, int pitch);
  // Stores the ARGB8888 surface made for w x h (one of another size is not kept); failures only
  // cost the next start time.
  void Store(std::string_view content, int w, int h, SDL_Surface* pixels) const;

  // The entry's file name (for tests that damage it).
  std::string PathFor(std::string_view content, int w, int h) const;

 private:
  std::string dir_;
};

// A checksum of memory, 64-bit words at a time (the cache tells pictures' texts apart with it).
uint64_t PixelChecksum(const void* data, size_t bytes);

}  // namespace dw
