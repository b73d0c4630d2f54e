// SDL's allocations: big blocks are mapped, everything else is malloc's, and a block keeps its
// bytes when it grows or shrinks across that line (SDL grows its buffers with realloc).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/sdl/SdlMemory.h"

namespace dw::test {
namespace {

using namespace sdlmemory;

void FillPattern(void* p, size_t n) {
  for (size_t i = 0; i < n; ++i) static_cast<unsigned char*>(p)[i] = static_cast<unsigned char>(i * 7 + 3);
}
bool HasPattern(const void* p, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (static_cast<const unsigned char*>(p)[i] != static_cast<unsigned char>(i * 7 + 3)) return false;
  return true;
}

TEST(SdlMemory, OnlyBigBlocksInsideAScopeAreMapped) {
  void* outside = Allocate(kMappedFrom * 2);
  EXPECT_FALSE(IsMapped(outside)) << "a block another library may free() is malloc's";
  void* inside = nullptr;
  void* small = nullptr;
  {
    MappedScope scope;
    inside = Allocate(kMappedFrom * 2);
    small = Allocate(100);
  }
  EXPECT_TRUE(IsMapped(inside));
  EXPECT_FALSE(IsMapped(small));
  void* after = Allocate(kMappedFrom * 2);
  EXPECT_FALSE(IsMapped(after)) << "the scope ended";
  for (void* p : {outside, inside, small, after}) Free(p);
}

TEST(SdlMemory, ReallocationKeepsTheBytesAcrossTheMappedLine) {
  MappedScope scope;
  struct Row {
    const char* name;
    size_t from, to;
  };
  const size_t big = kMappedFrom * 3, small = 1000;
  const std::vector<Row> rows = {{"small to big", small, big},
                                 {"big to small", big, small},
                                 {"big to bigger", big, big * 2},
                                 {"small to small", small, small * 2},
                                 {"big to just under the line", big, kMappedFrom - 1}};
  for (auto& row : rows) {
    void* p = Allocate(row.from);
    ASSERT_TRUE(p) << row.name;
    EXPECT_EQ(IsMapped(p), row.from >= kMappedFrom) << row.name;
    FillPattern(p, row.from);
    void* q = Reallocate(p, row.to);
    ASSERT_TRUE(q) << row.name;
    EXPECT_EQ(IsMapped(q), row.to >= kMappedFrom) << row.name;
    EXPECT_TRUE(HasPattern(q, std::min(row.from, row.to))) << row.name;
    Free(q);
  }
}

TEST(SdlMemory, CountedBlocksAreZeroAndAnOverflowingCountIsRefused) {
  MappedScope scope;
  auto* p = static_cast<unsigned char*>(CountedAllocate(kMappedFrom / 4 + 1, 4));
  ASSERT_TRUE(p);
  EXPECT_TRUE(IsMapped(p));
  size_t nonzero = 0;
  for (size_t i = 0; i < kMappedFrom + 4; ++i) nonzero += p[i] != 0;
  EXPECT_EQ(nonzero, 0u);
  Free(p);
  EXPECT_EQ(CountedAllocate(SIZE_MAX / 2, 4), nullptr);
  Free(nullptr);  // as free(NULL)
  void* fresh = Reallocate(nullptr, 64);
  EXPECT_TRUE(fresh) << "realloc of nothing allocates";
  Free(fresh);
}

// Blocks mapped ahead are handed to the allocations they were made for, zero as calloc promises,
// and releasing the rest leaves the ones taken alone.
TEST(SdlMemory, ReservedBlocksServeTheirAllocationsAndOnlyTheRestIsReleased) {
  MappedScope scope;
  const size_t picture = kMappedFrom * 2 + 123;
  Reserve({picture, picture, 100}, 2);
  auto* a = static_cast<unsigned char*>(CountedAllocate(picture, 1));
  void* b = Allocate(picture);
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(IsMapped(a) && IsMapped(b));
  size_t nonzero = 0;
  for (size_t i = 0; i < picture; ++i) nonzero += a[i] != 0;
  EXPECT_EQ(nonzero, 0u);
  ReleaseReserve();
  FillPattern(a, picture);  // still ours: writing it must not fault
  FillPattern(b, picture);
  EXPECT_TRUE(HasPattern(a, picture) && HasPattern(b, picture));
  Free(a);
  Free(b);
  ReleaseReserve();  // twice, and with nothing left: harmless
}

}  // namespace
}  // namespace dw::test
