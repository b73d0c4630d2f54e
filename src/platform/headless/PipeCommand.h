// One line of the pipe mode (PipeRunner.h) read into a command: the pipe's own `step N`, or one
// of the script's commands without a frame number, checked by the script's own parser.
#pragma once
#include <string>
#include <string_view>

#include "platform/session/Script.h"

namespace dw {

// Lines longer than this are refused unread: a bot's longest command is a short object path.
inline constexpr size_t kMaxPipeLineBytes = 4096;
// A bot that asks for more frames than a whole week takes is broken; stop it rather than spin.
inline constexpr long kMostFramesPerStep = 10'000'000;

struct PipeCommand {
  enum class Kind { Blank, Step, Script };
  Kind kind = Kind::Blank;  // Blank: nothing but white space and a comment
  long frames = 0;          // Step
  ScriptCommand script;     // Script: its frame is left for the caller to set
};

// "" with `out` filled, or why the line is bad.
std::string ParsePipeLine(std::string_view line, PipeCommand& out);

}  // namespace dw
