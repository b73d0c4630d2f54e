// Feeds arbitrary bytes to the pipe mode's line reader, handed out in pieces of any size as a pipe
// does, and every line it gives to the pipe's command parser. Beyond not crashing: the lines are
// the input's lines, none longer than the cap, a refused one is the start of a longer line, the
// quote of a line is printable, and a parsed command is within its limits.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Check.h"
#include "platform/Gamepad.h"
#include "platform/Printable.h"
#include "platform/headless/LineReader.h"
#include "platform/headless/PipeCommand.h"

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The first bytes choose how the input arrives: piece and buffer sizes, and the cap (the real
  // one, or a small one that long lines cross often).
  const size_t piece = 1 + data[0] % 32;
  const size_t buffer = 1 + (data[0] / 32) * 9;
  const size_t cap = data[1] % 2 ? dw::kMaxPipeLineBytes : 1 + data[1] / 2;
  const std::string in(reinterpret_cast<const char*>(data + 2), size - 2);

  size_t given = 0;
  dw::LineReader reader(
      [&](char* into, size_t room) {
        size_t n = std::min({room, piece, in.size() - given});
        std::memcpy(into, in.data() + given, n);
        given += n;
        return static_cast<long>(n);
      },
      cap, buffer);
  size_t at = 0;  // where the next line starts in the input
  for (std::string line;;) {
    dw::LineReader::Result r = reader.Next(line);
    if (r == dw::LineReader::Result::End) {
      Check(at >= in.size());
      break;
    }
    Check(r != dw::LineReader::Result::Failed);
    Check(line.size() <= cap && line.find('\n') == std::string::npos);
    Check(in.compare(at, line.size(), line) == 0);
    Check(given <= at + cap + buffer + 1);  // no more read than the line, the cap and a buffer
    const std::string quote = dw::Printable(line, 40);
    Check(quote.size() <= 40 * 4 + 3);
    Check(std::none_of(quote.begin(), quote.end(), [](char c) {
      auto u = static_cast<unsigned char>(c);
      return u < 0x20 || u == 0x7f;
    }));
    if (r == dw::LineReader::Result::TooLong) {
      Check(line.size() == cap);
      size_t eol = in.find('\n', at);
      Check((eol == std::string::npos ? in.size() : eol) - at > cap);
      Check(reader.Next(line) == dw::LineReader::Result::End);
      break;
    }
    at += line.size() + 1;

    dw::PipeCommand c;
    if (!dw::ParsePipeLine(line, c).empty()) continue;
    using SK = dw::ScriptCommand::Kind;
    if (c.kind == dw::PipeCommand::Kind::Script && c.script.kind >= SK::PadConnect && c.script.kind <= SK::PadAxis) {
      Check(c.script.pad >= 0 && c.script.pad <= dw::Gamepad::kMaxPadId);
      Check(c.script.x >= -1 && c.script.x <= 1);
      if (c.script.kind >= SK::PadButton && c.script.kind <= SK::PadUp)
        Check(dw::PadButtonNamed(c.script.text).has_value());
      if (c.script.kind == SK::PadAxis) Check(dw::PadAxisNamed(c.script.text).has_value());
    }
    if (c.kind == dw::PipeCommand::Kind::Step) Check(c.frames >= 1 && c.frames <= dw::kMostFramesPerStep);
    if (c.kind == dw::PipeCommand::Kind::Script && c.script.kind == dw::ScriptCommand::Kind::Snapshot)
      Check(dw::SnapshotNameError(c.script.text).empty() && c.script.text.find('/') == std::string::npos);
  }
  return 0;
}
