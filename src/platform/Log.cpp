#include "platform/Log.h"

#include <algorithm>
#include <cstdio>

#include "platform/Printable.h"

namespace dw {
namespace {
Log::Sink& CurrentSink() {
  static Log::Sink sink = [](std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  };
  return sink;
}
}  // namespace

void Log::Write(std::string_view line) {
  if (!CurrentSink()) return;
  // Names and texts from scene and save files reach the log: a NUL, a line break or a terminal
  // escape among them must not cut the line, split it or reach the terminal.
  bool plain = std::none_of(line.begin(), line.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
  if (plain) {
    CurrentSink()(line);
  } else {
    CurrentSink()(Printable(line));
  }
}

Log::Sink Log::SetSink(Sink sink) {
  Sink old = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return old;
}

void Log::ToStdout() {
  SetSink([](std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    // Flushed per line, since piped stdout is usually buffered in blocks.
    std::fflush(stdout);
  });
}

void Log::ToStderr() {
  SetSink([](std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  });
}

}  // namespace dw
