/*
 * Hands each line to one replaceable sink, held in a function-local static so that it is ready
 * even for a call made during static start-up.
 */
#include "platform/Log.h"

#include <cstdio>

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
  // An empty sink is allowed and drops the line.
  if (CurrentSink()) CurrentSink()(line);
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
