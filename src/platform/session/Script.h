// Input scripts for the headless runner: lines "FRAME COMMAND ARGS...", '#' starts a comment.
// Frames count from 1 and must not go backwards. Parsing rejects the whole file with a message
// naming the line on any unknown command, bad number or frame out of order.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace dw {

struct ScriptCommand {
  enum class Kind { Down, Move, Up, Tap, DownWorld, TapWorld, Key, Click, Focus, Probe, Snapshot, Quit };
  long frame = 0;
  Kind kind = Kind::Probe;
  float x = 0, y = 0;
  std::string text;  // key name, path, snapshot name, "lost"/"gained"
  int line = 0;
};

struct ScriptParse {
  std::vector<ScriptCommand> commands;
  std::string error;  // empty when the script is good
};

ScriptParse ParseScript(const std::string& text, const std::string& fileName);

}  // namespace dw
