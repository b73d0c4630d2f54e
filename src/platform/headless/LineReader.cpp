/*
 * Cuts a byte stream into lines through one reused buffer. Next hands out bytes between begin_ and
 * end_, refilling when they meet, so a line may span several reads and one read may hold several
 * lines.
 */
#include "platform/headless/LineReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace dw {

// At least one byte, as a read of size zero would look like the end of input.
LineReader::LineReader(ReadFn read, size_t maxLine, size_t bufferBytes)
    : read_(std::move(read)), maxLine_(maxLine), buffer_(std::max<size_t>(bufferBytes, 1)) {}

LineReader::Result LineReader::Next(std::string& line) {
  line.clear();
  bool started = false;  // a byte of this line has been seen (a last line has no '\n')
  while (!done_) {
    if (begin_ == end_) {
      long n = read_(buffer_.data(), buffer_.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        why_ = std::strerror(errno);
        done_ = true;
        return Result::Failed;
      }
      if (n == 0) {
        done_ = true;
        break;
      }
      begin_ = 0;
      end_ = std::min(static_cast<size_t>(n), buffer_.size());
    }
    started = true;
    const char* from = buffer_.data() + begin_;
    const char* to = buffer_.data() + end_;
    const char* eol = std::find(from, to, '\n');
    const auto take = static_cast<size_t>(eol - from);
    // With a limit of 4, "abcd" passes and "abcde" is refused with "abcd" kept.
    if (line.size() + take > maxLine_) {
      line.append(from, maxLine_ - line.size());
      done_ = true;
      return Result::TooLong;
    }
    line.append(from, take);
    begin_ += take;
    if (eol != to) {
      ++begin_;  // the '\n'
      return Result::Line;
    }
  }
  return started ? Result::Line : Result::End;
}

}  // namespace dw
