// The pipe mode's line reader: lines however the input arrives, and a line past the cap refused
// after reading no more than the cap and one buffer.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/headless/LineReader.h"

namespace dw {
namespace {

// A reader over `text` handing out at most `piece` bytes a call, as a pipe does.
LineReader::ReadFn Over(const std::string& text, size_t piece, size_t& given) {
  return [&text, piece, &given](char* into, size_t size) {
    size_t n = std::min({size, piece, text.size() - given});
    std::memcpy(into, text.data() + given, n);
    given += n;
    return static_cast<long>(n);
  };
}

std::vector<std::string> AllLines(LineReader& reader) {
  std::vector<std::string> lines;
  for (std::string l; reader.Next(l) == LineReader::Result::Line;) lines.push_back(l);
  return lines;
}

TEST(LineReader, GivesTheSameLinesHoweverTheInputArrives) {
  const std::string text = "step 5\n\nprobe\r\n" + std::string(100, 'x') + "\nlast without a break";
  const std::vector<std::string> want = {"step 5", "", "probe\r", std::string(100, 'x'), "last without a break"};
  for (size_t piece : {1, 2, 3, 7, 64, 4096}) {
    for (size_t buffer : {1, 5, 64, 65536}) {
      size_t given = 0;
      LineReader reader(Over(text, piece, given), 100, buffer);
      EXPECT_EQ(AllLines(reader), want) << "pieces of " << piece << ", buffer " << buffer;
      std::string l;
      EXPECT_EQ(reader.Next(l), LineReader::Result::End);
    }
  }
}

TEST(LineReader, ALineJustPastTheCapIsRefusedWithItsStart) {
  struct Case {
    std::string text;
    LineReader::Result first;
    std::string line;
  };
  const Case cases[] = {
      {std::string(8, 'a') + "\n", LineReader::Result::Line, std::string(8, 'a')},
      {std::string(8, 'a'), LineReader::Result::Line, std::string(8, 'a')},
      {std::string(9, 'a') + "\n", LineReader::Result::TooLong, std::string(8, 'a')},
      {"ok\n" + std::string(9, 'b'), LineReader::Result::Line, "ok"},
  };
  for (const Case& c : cases) {
    size_t given = 0;
    LineReader reader(Over(c.text, 3, given), 8, 4);
    std::string l;
    EXPECT_EQ(reader.Next(l), c.first) << c.text;
    EXPECT_EQ(l, c.line) << c.text;
  }
}

// An input that never ends a line: refused having read at most the cap and one buffer, and
// nothing more is read after the refusal.
TEST(LineReader, AnEndlessLineIsRefusedAfterTheCapAndOneBuffer) {
  size_t read = 0;
  LineReader reader(
      [&read](char* into, size_t size) {
        std::memset(into, 0, size);
        read += size;
        return static_cast<long>(size);
      },
      4096, 1024);
  std::string l;
  EXPECT_EQ(reader.Next(l), LineReader::Result::TooLong);
  EXPECT_EQ(l.size(), 4096u);
  EXPECT_LE(read, 4096u + 1024u);
  EXPECT_EQ(reader.Next(l), LineReader::Result::End);
  EXPECT_LE(read, 4096u + 1024u);
}

TEST(LineReader, AReadErrorIsReportedAndAnInterruptedReadRetried) {
  int calls = 0;
  LineReader reader(
      [&calls](char* into, size_t) -> long {
        ++calls;
        if (calls == 1) {
          errno = EINTR;
          return -1;
        }
        if (calls == 2) {
          into[0] = 'a';
          into[1] = '\n';
          return 2;
        }
        errno = EISDIR;
        return -1;
      },
      16);
  std::string l;
  EXPECT_EQ(reader.Next(l), LineReader::Result::Line);
  EXPECT_EQ(l, "a");
  EXPECT_EQ(reader.Next(l), LineReader::Result::Failed);
  EXPECT_EQ(reader.Why(), std::strerror(EISDIR));
}

}  // namespace
}  // namespace dw
