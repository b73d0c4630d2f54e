#include "platform/sdl/RasterCache.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zstd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace dw {

namespace {

// 04: the compressed frame's own checksum verifies the pixels, at a fraction of the cost of ours.
// 03: the pixels are compressed (a week's pictures at a large screen filled 73 MB raw).
// 02: pictures are stretched to the asked size; entries of 01 kept their own shape.
constexpr char kMagic[8] = {'D', 'W', 'R', 'A', 'S', 'T', '0', '4'};
constexpr int kMaxSide = 8192;
// Our pictures are flat colours and smooth edges: the fastest level already packs them ten to
// one, and higher ones cost start-up time for little.
constexpr int kLevel = 1;

struct Header {
  char magic[8];
  uint32_t w, h;     // of the stored pixels
  uint64_t content;  // a second hash of the picture's text, so a name clash is caught
  uint64_t packed;   // bytes of compressed pixels after the header: the rest of the file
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

namespace {

// Opens an entry only if it is a regular file: a FIFO or a device there must neither block the
// start nor be read. The descriptor is left blocking for the reads that follow, which a regular
// file never stalls. Returns -1, or the descriptor with the file's size.
int OpenEntry(const std::string& path, off_t& size) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  size = st.st_size;
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

}  // namespace

std::optional<RasterCache::Entry> RasterCache::Find(std::string_view content, int w, int h) const {
  if (!Enabled() || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return std::nullopt;
  Entry e;
  e.path = PathFor(content, w, h);
  off_t size = 0;
  int fd = OpenEntry(e.path, size);
  if (fd < 0) return std::nullopt;
  Header head{};
  bool ok = ::read(fd, &head, sizeof head) == static_cast<ssize_t>(sizeof head);
  ::close(fd);
  // Pictures are rasterised at exactly the asked size, so an entry of any other size (however
  // whole) is not this picture; and one shorter or longer than its pixels is damaged. Both are
  // known from the header and the file's size, before anything is allocated for the pixels.
  const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  if (!ok || std::memcmp(head.magic, kMagic, sizeof kMagic) != 0 || head.w != static_cast<uint32_t>(w) ||
      head.h != static_cast<uint32_t>(h) || head.packed == 0 || head.packed > ZSTD_compressBound(pixels) ||
      static_cast<uint64_t>(size) != sizeof(Header) + head.packed ||
      head.content != PixelChecksum(content.data(), content.size()))
    return std::nullopt;
  e.w = w;
  e.h = h;
  e.packed = static_cast<size_t>(head.packed);
  return e;
}

bool RasterCache::Read(const Entry& e, void* pixels, int pitch) const {
  const size_t row = static_cast<size_t>(e.w) * 4;
  if (!pixels || e.w <= 0 || e.h <= 0 || static_cast<size_t>(pitch) < row) return false;
  off_t size = 0;
  int fd = OpenEntry(e.path, size);
  if (fd < 0) return false;
  // The file may have changed since Find: it must still be the size the header gave.
  std::vector<unsigned char> packed(e.packed);
  bool ok = static_cast<uint64_t>(size) == sizeof(Header) + e.packed &&
            ::lseek(fd, sizeof(Header), SEEK_SET) == static_cast<off_t>(sizeof(Header));
  for (size_t done = 0; ok && done < packed.size();) {
    ssize_t got = ::read(fd, packed.data() + done, packed.size() - done);
    ok = got > 0;
    if (ok) done += static_cast<size_t>(got);
  }
  // Exactly the bytes the header promised: nothing after them.
  char extra;
  ok = ok && ::read(fd, &extra, 1) == 0;
  ::close(fd);
  if (!ok) return false;
  return Unpack(packed.data(), packed.size(), e, pixels, pitch);
}

bool RasterCache::Unpack(const void* packed, size_t bytes, const Entry& e, void* pixels, int pitch) {
  const size_t row = static_cast<size_t>(e.w) * 4, total = row * static_cast<size_t>(e.h);
  if (!pixels || e.w <= 0 || e.h <= 0 || static_cast<size_t>(pitch) < row) return false;
  // One frame that says it holds exactly the pixels (never more is written than they take) and
  // carries their checksum, which decompressing verifies.
  // (The checksum's flag is bit 2 of the frame header's descriptor, the byte after the magic.)
  const auto* frame = static_cast<const unsigned char*>(packed);
  if (bytes < 5 || ZSTD_getFrameContentSize(packed, bytes) != total || !(frame[4] & 0x04) ||
      ZSTD_findFrameCompressedSize(packed, bytes) != bytes)
    return false;
  auto* base = static_cast<unsigned char*>(pixels);
  const bool dense = static_cast<size_t>(pitch) == row;
  std::vector<unsigned char> rows(dense ? 0 : total);
  unsigned char* to = dense ? base : rows.data();
  size_t got = ZSTD_decompress(to, total, packed, bytes);
  if (ZSTD_isError(got) || got != total) return false;
  if (!dense)
    for (int y = 0; y < e.h; ++y) std::memcpy(base + static_cast<size_t>(y) * pitch, to + y * row, row);
  return true;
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
  // Only what will be found again: an entry is looked up by the size it is drawn at.
  if (s->w != w || s->h != h) return;
  const std::string path = PathFor(content, w, h);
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
  std::vector<unsigned char> squeezed(ZSTD_compressBound(packed.size()));
  ZSTD_CCtx* zc = ZSTD_createCCtx();
  if (!zc) return;
  size_t made = ZSTD_CCtx_setParameter(zc, ZSTD_c_compressionLevel, kLevel);
  if (!ZSTD_isError(made)) made = ZSTD_CCtx_setParameter(zc, ZSTD_c_checksumFlag, 1);
  if (!ZSTD_isError(made)) made = ZSTD_compress2(zc, squeezed.data(), squeezed.size(), packed.data(), packed.size());
  ZSTD_freeCCtx(zc);
  if (ZSTD_isError(made)) return;
  head.packed = made;
  std::string temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(s));
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&head), sizeof head);
    out.write(reinterpret_cast<const char*>(squeezed.data()), static_cast<std::streamsize>(made));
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
