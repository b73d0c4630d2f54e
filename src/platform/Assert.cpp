/*
 * Keeps the one process-wide handler that failed checks go through, with a printing default and a
 * throwing alternative; the pointer is atomic, so threads may swap and read it at once.
 */
#include "platform/Assert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace dw {
namespace {

void PrintAndAbort(const char* condition, const char* message, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: %s (failed: %s)\n", file, line, message, condition);
  std::fflush(stderr);
  std::abort();
}

std::atomic<AssertHandler> handler_{&PrintAndAbort};

}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) { return handler_.exchange(handler ? handler : &PrintAndAbort); }

void ThrowingAssertHandler(const char* condition, const char* message, const char* /*file*/, int /*line*/) {
  throw AssertionFailure(std::string(message) + " (failed: " + condition + ")");
}

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
  handler_.load()(condition, message, file, line);
  // Reached when the handler returns, since a [[noreturn]] function must not.
  std::abort();
}

}  // namespace dw
