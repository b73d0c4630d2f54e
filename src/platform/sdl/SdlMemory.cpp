#include "platform/sdl/SdlMemory.h"

#include <SDL.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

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

// Blocks mapped ahead of allocations whose sizes are known, by their sizes.
std::multimap<size_t, void*>& Reserved() {
  static auto* blocks = new std::multimap<size_t, void*>();
  return *blocks;
}

// A reserved block may be this much bigger than what it is taken for.
constexpr size_t kReserveSlack = size_t(8) << 10;

bool installed = false;
thread_local int scopes = 0;  // MappedScopes open on this thread

bool MapsHere(size_t size) { return size >= sdlmemory::kMappedFrom && scopes > 0; }

void* MapPages(size_t size) {
  int flags = MAP_PRIVATE | MAP_ANONYMOUS;
#ifdef MAP_POPULATE
  flags |= MAP_POPULATE;
#endif
  void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, flags, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

void* MapBlock(size_t size) {
  std::lock_guard<std::mutex> hold(Lock());
  auto it = Reserved().lower_bound(size);
  void* p = nullptr;
  if (it != Reserved().end() && it->first - size <= kReserveSlack) {
    p = it->second;
    size = it->first;
    Reserved().erase(it);
  } else {
    p = MapPages(size);
    if (!p) return nullptr;
  }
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

MappedScope::MappedScope() { ++scopes; }
MappedScope::~MappedScope() { --scopes; }

void* Allocate(size_t size) {
  if (MapsHere(size))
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
  if (MapsHere(size))
    if (void* p = MapBlock(size)) return p;  // fresh mapped pages are zero already
  return std::calloc(n, each);
}

void* Reallocate(void* p, size_t size) {
  if (!p) return Allocate(size);
  size_t mapped = MappedSize(p);
  if (!mapped && !MapsHere(size)) return std::realloc(p, size);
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

void Reserve(const std::vector<size_t>& sizes, size_t threads) {
  std::vector<size_t> big;
  for (size_t s : sizes)
    if (s >= kMappedFrom) big.push_back(s + kReserveSlack / 2);
  if (big.empty()) return;
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < big.size();)
      if (void* p = MapPages(big[i])) {
        std::lock_guard<std::mutex> hold(Lock());
        Reserved().emplace(big[i], p);
      }
  };
  std::vector<std::thread> pool;
  for (size_t i = 1; i < std::min(threads, big.size()); ++i) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
}

void ReleaseReserve() {
  std::lock_guard<std::mutex> hold(Lock());
  for (auto& [size, p] : Reserved()) ::munmap(p, size);
  Reserved().clear();
}

bool Installed() { return installed; }

}  // namespace sdlmemory

bool InstallSdlMemory() {
  using namespace sdlmemory;
  static const bool done = SDL_SetMemoryFunctions(Allocate, CountedAllocate, Reallocate, Free) == 0;
  installed = done;
  return done;
}

}  // namespace dw
