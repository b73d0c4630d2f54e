// Log lines carry names and texts from scene and save files: whatever bytes those hold, a line
// stays one whole printable line.
#include <gtest/gtest.h>

#include <string>

#include "Fixture.h"
#include "platform/Log.h"
#include "platform/Printable.h"

namespace dw::test {
namespace {

TEST(Log, ControlBytesAreWrittenOutSoALineStaysOneWholeLine) {
  struct Case {
    const char* name;
    std::string written, logged;
  };
  const Case cases[] = {
      {"plain text", " scene Name house", " scene Name house"},
      {"NUL in a scene name", std::string(" scene Name ho\0use", 18), " scene Name ho\\x00use"},
      {"line break", "Links: 'a\nPROBE {}'", "Links: 'a\\x0aPROBE {}'"},
      {"carriage return and tab", "a\rb\tc", "a\\x0db\\x09c"},
      {"terminal escape and delete", "\x1b[2J\x7f", "\\x1b[2J\\x7f"},
      {"bytes past ASCII stay", "caf\xc3\xa9", "caf\xc3\xa9"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    Log::Write(c.written);
    ASSERT_EQ(log.Lines().size(), 1u) << c.name;
    EXPECT_EQ(log.Lines()[0], c.logged) << c.name;
  }
}

TEST(Log, APrintableQuoteKeepsOnlyTheStartOfALongText) {
  EXPECT_EQ(Printable("abcdef", 4), "abcd...");
  EXPECT_EQ(Printable("abcd", 4), "abcd");
  EXPECT_EQ(Printable(std::string(3, '\0'), 2), "\\x00\\x00...");
}

}  // namespace
}  // namespace dw::test
