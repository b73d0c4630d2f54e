#include "platform/sdl/SdlMemory.h"

#include <SDL.h>
#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace dw {

namespace {

std::mutex& Lock() {
  static std::mutex m;
  return m;
}

// The mapped blocks and their sizes; everything else came from malloc.
std::unordered_map<void*, size_t>& Mapped() {
  static auto* blocks = new std::unordered_map<void*, size_t>();  // outlives every SDL free at exit
  return *blocks;
}

void* MapBlock(size_t size) {
  int flags = MAP_PRIVATE | MAP_ANONYMOUS;
#ifdef MAP_POPULATE
  flags |= MAP_POPULATE;
#endif
  void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, flags, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  std::lock_guard<std::mutex> hold(Lock());
  Mapped()[p] = size;
  return p;
}

// The size of a mapped block, or 0 when the pointer is malloc's.
size_t MappedSize(void* p) {
  std::lock_guard<std::mutex> hold(Lock());
  auto it = Mapped().find(p);
  return it == Mapped().end() ? 0 : it->second;
}

}  // namespace

namespace sdlmemory {

bool IsMapped(void* p) { return MappedSize(p) != 0; }

void* Allocate(size_t size) {
  // Smaller blocks are the C library's business; a picture or a window's pixels are far larger.
  if (size >= kMappedFrom)
    if (void* p = MapBlock(size)) return p;
  return std::malloc(size);
}

void Free(void* p) {
  if (!p) return;
  size_t size = 0;
  {
    std::lock_guard<std::mutex> hold(Lock());
    auto it = Mapped().find(p);
    if (it != Mapped().end()) {
      size = it->second;
      Mapped().erase(it);
    }
  }
  if (size)
    ::munmap(p, size);
  else
    std::free(p);
}

void* CountedAllocate(size_t n, size_t each) {
  if (each && n > SIZE_MAX / each) return nullptr;
  size_t size = n * each;
  if (size >= kMappedFrom)
    if (void* p = MapBlock(size)) return p;  // fresh mapped pages are zero already
  return std::calloc(n, each);
}

void* Reallocate(void* p, size_t size) {
  if (!p) return Allocate(size);
  size_t mapped = MappedSize(p);
  if (!mapped && size < kMappedFrom) return std::realloc(p, size);
#if defined(__GLIBC__)
  size_t old = mapped ? mapped : malloc_usable_size(p);
#else
  size_t old = mapped ? mapped : size;  // without a usable size, only growing mapped blocks is safe
  if (!mapped) return std::realloc(p, size);
#endif
  void* q = Allocate(size);
  if (!q) return nullptr;
  std::memcpy(q, p, old < size ? old : size);
  Free(p);
  return q;
}

}  // namespace sdlmemory

bool InstallSdlMemory() {
  using namespace sdlmemory;
  static const bool installed = SDL_SetMemoryFunctions(Allocate, CountedAllocate, Reallocate, Free) == 0;
  return installed;
}

}  // namespace dw
