// The engine log: one sink for every diagnostic line the game writes.
// Lines are written as given, except that control bytes (NUL, line breaks, escapes) are written as
// \xNN, so one call is always one whole printable line. The desktop game prints to stderr, the
// headless runner to stdout, tests capture them.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace dw {

class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;
  static void Write(std::string_view line);
  // Replaces the sink; returns the previous one so a test can restore it.
  static Sink SetSink(Sink sink);
  static void ToStdout();
  static void ToStderr();
  // Truth values as the game logs them.
  static const char* Bool(bool v) { return v ? "True" : "False"; }
};

}  // namespace dw
