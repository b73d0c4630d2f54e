// DW_ASSERT: the check for a programmer's mistake (bad content and bad files are logged and
// handled instead, never asserted). It runs in the dev and test builds and compiles away under
// NDEBUG (release). A failed check calls the installed handler with the condition, the message and
// where it was written; the default handler prints that to stderr and aborts. Tests install a
// handler that throws AssertionFailure, so a test can expect a mistake to be caught.
//
// Where carrying on would do harm, write the check so that release builds leave state unchanged:
//
//   if (cyclic) { DW_ASSERT(false, "an object cannot become its own descendant"); return; }
#pragma once
#include <stdexcept>
#include <string>

namespace dw {

struct AssertionFailure : std::logic_error {
  using std::logic_error::logic_error;
};

using AssertHandler = void (*)(const char* condition, const char* message, const char* file, int line);

// Installs `handler` (nullptr: the default) and answers the one it replaces.
AssertHandler SetAssertHandler(AssertHandler handler);
// The handler tests use: throws AssertionFailure naming the message and the condition.
void ThrowingAssertHandler(const char* condition, const char* message, const char* file, int line);
// Calls the handler; aborts if the handler returns.
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace dw

#ifdef NDEBUG
#define DW_ASSERT(condition, message) ((void)sizeof(!(condition)))
#else
#define DW_ASSERT(condition, message) \
  ((condition) ? (void)0 : ::dw::AssertFailed(#condition, message, __FILE__, __LINE__))
#endif
