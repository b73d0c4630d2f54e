// LineReader: lines from a stream of bytes whose writer we do not trust (the pipe mode's stdin),
// each at most a fixed length. A longer line is refused as soon as it passes the limit, without
// reading or keeping the rest of it, so no input makes the reader hold more than the limit and
// one buffer.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace dw {

class LineReader {
 public:
  // Reads up to `size` bytes into `into`: the number read, 0 at the end of the input, or -1 on an
  // error with errno set. It may return fewer bytes than asked (a pipe gives what is there).
  using ReadFn = std::function<long(char* into, size_t size)>;

  enum class Result {
    Line,     // `line` holds the next line, without its '\n' (a last line needs none)
    End,      // the input has ended
    TooLong,  // the line passed `maxLine` bytes: `line` holds its first maxLine bytes
    Failed,   // the input could not be read: Why() says why
  };

  LineReader(ReadFn read, size_t maxLine, size_t bufferBytes = 64 * 1024);
  // After TooLong or Failed the reader has nothing more to give (End).
  Result Next(std::string& line);
  const std::string& Why() const { return why_; }

 private:
  ReadFn read_;
  size_t maxLine_;
  std::vector<char> buffer_;
  size_t begin_ = 0, end_ = 0;  // the bytes read but not yet handed out
  bool done_ = false;
  std::string why_;
};

}  // namespace dw
