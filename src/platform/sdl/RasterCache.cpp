/*
 * Maps a picture's text and asked size to a file holding a fixed header followed by packed pixel
 * rows. Store writes that layout; Find checks the header without reading the pixels, and Read
 * fetches and verifies them. Load joins Find and Read for callers that want a surface. Objects
 * hold just the folder name, so what calls share is the files themselves.
 */
#include "platform/sdl/RasterCache.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace dw {

namespace {

// 02: pictures are stretched to the asked size; entries of 01 kept their own shape.
constexpr char kMagic[8] = {'D', 'W', 'R', 'A', 'S', 'T', '0', '2'};
constexpr int kMaxSide = 8192;

// Written and read as raw memory, so the field order and sizes are the file format. A change to
// them, or to either hash, needs a new kMagic so that old entries are turned down.
struct Header {
  char magic[8];
  uint32_t w, h;      // of the stored pixels
  uint64_t content;   // a second hash of the picture's text, so a name clash is caught
  uint64_t checksum;  // of the pixels
};

// Names the file. The asked size is mixed in after the text, so one picture at two sizes gets two
// files.
uint64_t ContentKey(std::string_view content, int w, int h) {
  uint64_t x = 1469598103934665603ull;
  for (unsigned char c : content) x = (x ^ c) * 1099511628211ull;
  x = (x ^ static_cast<uint32_t>(w)) * 1099511628211ull;
  x = (x ^ static_cast<uint32_t>(h)) * 1099511628211ull;
  return x;
}

}  // namespace

// Also hashes the picture's text for the header. The length seeds the hash; 20 bytes are then
// taken as two words and four single bytes.
uint64_t PixelChecksum(const void* data, size_t bytes) {
  uint64_t h = 0x9E3779B97F4A7C15ull ^ bytes;
  const auto* p = static_cast<const unsigned char*>(data);
  size_t words = bytes / 8;
  for (size_t i = 0; i < words; ++i) {
    uint64_t v;
    // Copied out because the data need not be aligned for a 64-bit read.
    std::memcpy(&v, p + i * 8, 8);
    h = (h ^ v) * 0x100000001B3ull;
    // Multiplying carries changes upwards only; this folds the high bits back into the low ones.
    h ^= h >> 29;
  }
  for (size_t i = words * 8; i < bytes; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
  return h;
}

// A set but empty DOGWEEK_CACHE_DIR still wins here and yields a disabled cache. The other two
// variables count only as absolute paths, and with neither the cache is disabled as well.
RasterCache RasterCache::ForUser() {
  if (const char* env = std::getenv("DOGWEEK_CACHE_DIR")) return RasterCache(env);
  std::string base;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
    base = std::string(home) + "/.cache";
  } else {
    return RasterCache("");
  }
  return RasterCache(base + "/dogweek/raster");
}

std::string RasterCache::PathFor(std::string_view content, int w, int h) const {
  char name[40];
  std::snprintf(name, sizeof name, "%016llx.px", static_cast<unsigned long long>(ContentKey(content, w, h)));
  return dir_ + "/" + name;
}

// The size returned is the header's, not the asked one, so callers must make room for e.w x e.h.
// The header's size is held to kMaxSide before anyone allocates from it.
std::optional<RasterCache::Entry> RasterCache::Find(std::string_view content, int w, int h) const {
  if (!Enabled() || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return std::nullopt;
  Entry e;
  e.path = PathFor(content, w, h);
  int fd = ::open(e.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  Header head{};
  bool ok = ::read(fd, &head, sizeof head) == static_cast<ssize_t>(sizeof head);
  ::close(fd);
  if (!ok || std::memcmp(head.magic, kMagic, sizeof kMagic) != 0 || head.w == 0 || head.h == 0 ||
      head.w > static_cast<uint32_t>(kMaxSide) || head.h > static_cast<uint32_t>(kMaxSide) ||
      head.content != PixelChecksum(content.data(), content.size()))
    return std::nullopt;
  e.w = static_cast<int>(head.w);
  e.h = static_cast<int>(head.h);
  e.checksum = head.checksum;
  return e;
}

bool RasterCache::Read(const Entry& e, void* pixels, int pitch) const {
  const size_t row = static_cast<size_t>(e.w) * 4;
  if (!pixels || e.w <= 0 || e.h <= 0 || static_cast<size_t>(pitch) < row) return false;
  int fd = ::open(e.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // A read may deliver fewer bytes than asked, so this loops until n is used up; end of file
  // before that means a short entry.
  auto whole = [fd](void* to, size_t n) {
    auto* p = static_cast<char*>(to);
    while (n > 0) {
      ssize_t got = ::read(fd, p, n);
      if (got <= 0) return false;
      p += got;
      n -= static_cast<size_t>(got);
    }
    return true;
  };
  bool ok = ::lseek(fd, sizeof(Header), SEEK_SET) == static_cast<off_t>(sizeof(Header));
  auto* base = static_cast<unsigned char*>(pixels);
  const bool packed = static_cast<size_t>(pitch) == row;
  if (packed) {
    ok = ok && whole(base, row * e.h);
  } else {
    for (int y = 0; y < e.h && ok; ++y) ok = whole(base + static_cast<size_t>(y) * pitch, row);
  }
  // Exactly the pixels the header promised: nothing missing, nothing after them.
  char extra;
  ok = ok && ::read(fd, &extra, 1) == 0;
  ::close(fd);
  if (!ok) return false;
  // The checksum was made over rows without padding. With 3 pixels a row is 12 bytes; at a pitch
  // of 16 the 4 spare bytes must stay out, so the rows are packed first.
  if (packed) return PixelChecksum(base, row * e.h) == e.checksum;
  std::vector<unsigned char> rows(row * e.h);
  for (int y = 0; y < e.h; ++y) std::memcpy(rows.data() + y * row, base + static_cast<size_t>(y) * pitch, row);
  return PixelChecksum(rows.data(), rows.size()) == e.checksum;
}

// The caller owns the returned surface. Any failure gives null, the same as a missing entry.
SDL_Surface* RasterCache::Load(std::string_view content, int w, int h) const {
  std::optional<Entry> e = Find(content, w, h);
  if (!e) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, e->w, e->h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  if (!Read(*e, s->pixels, s->pitch)) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

void RasterCache::Store(std::string_view content, int w, int h, SDL_Surface* s) const {
  if (!Enabled() || !s || s->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  // The name must come from the asked size, before w and h take the surface's: asked 100 x 50 and
  // rasterised 100 x 49, the entry is named for 50 and its header says 49, which is how Find looks
  // it up.
  const std::string path = PathFor(content, w, h);
  w = s->w;
  h = s->h;
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  const size_t row = static_cast<size_t>(w) * 4;
  std::vector<unsigned char> packed(row * h);
  for (int y = 0; y < h; ++y) std::memcpy(packed.data() + y * row, static_cast<char*>(s->pixels) + y * s->pitch, row);
  Header head{};
  std::memcpy(head.magic, kMagic, sizeof kMagic);
  head.w = static_cast<uint32_t>(w);
  head.h = static_cast<uint32_t>(h);
  head.content = PixelChecksum(content.data(), content.size());
  head.checksum = PixelChecksum(packed.data(), packed.size());
  // The process id and surface address keep simultaneous writers off each other's temporary file.
  // It sits beside the final one because a rename cannot cross file systems.
  std::string temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(s));
  {
    // The block ends the stream's life, flushing and closing the file before it is renamed.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&head), sizeof head);
    out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
    if (!out) {
      out.close();
      std::filesystem::remove(temp, ec);
      return;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) std::filesystem::remove(temp, ec);
}

}  // namespace dw
