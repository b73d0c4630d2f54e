// SdlMemory: SDL's own allocations, with the pixel blocks of pictures mapped whole.
//
// SDL zeroes every surface and texture it makes. For the megabytes of pictures a scene's first
// frame needs, that zeroing spent most of its time in page faults, one per 4 KiB page as the memset
// went; a block mapped with its pages already present costs a fraction of that (mapped ahead on
// several threads, less still), and goes back to the system the moment it is freed.
//
// Only big blocks allocated inside a MappedScope are mapped: SDL hands some of its blocks to other
// libraries that free them with free() (an X11 window's pixels where shared memory is missing).
// Everything else goes to the C library as before.
#pragma once
#include <cstddef>
#include <vector>

namespace dw {

namespace sdlmemory {
// While one is open on a thread, its allocations of kMappedFrom bytes or more are mapped.
constexpr size_t kMappedFrom = size_t(256) << 10;
class MappedScope {
 public:
  MappedScope();
  ~MappedScope();
  MappedScope(const MappedScope&) = delete;
  MappedScope& operator=(const MappedScope&) = delete;
};
// The four functions SDL is given (exposed for tests).
void* Allocate(size_t size);
void* CountedAllocate(size_t n, size_t each);
void* Reallocate(void* p, size_t size);
void Free(void* p);
bool IsMapped(void* p);
// Maps blocks for allocations of these sizes about to come, on up to `threads` threads at once:
// the page faults of a scene's pictures are taken in parallel, and their allocations find their
// blocks ready. What is not taken goes back with ReleaseReserve.
void Reserve(const std::vector<size_t>& sizes, size_t threads);
void ReleaseReserve();
// Whether SDL allocates through these functions.
bool Installed();
}  // namespace sdlmemory

// Must come before any other SDL call (SDL must not free with these what it allocated without
// them). Idempotent; false when SDL refused (its allocations then stay as they were).
bool InstallSdlMemory();

}  // namespace dw
