// Input scripts for the headless runner: lines "FRAME COMMAND ARGS...", '#' starts a comment.
// Frames count from 1 and must not go backwards. Parsing rejects the whole file with a message
// naming the line on any unknown command, bad number or frame out of order. Coordinates must be
// finite and within +-1e6 (screen pixels or world units).
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

struct ScriptCommand {
  enum class Kind {
    Down,
    Move,
    Up,
    Tap,
    DownWorld,
    TapWorld,
    Key,
    KeyDown,
    KeyUp,
    PadConnect,
    PadDisconnect,
    PadButton,
    PadDown,
    PadUp,
    PadAxis,
    Click,
    Focus,
    Screen,
    Probe,
    Snapshot,
    Quit
  };
  long frame = 0;
  Kind kind = Kind::Probe;
  float x = 0, y = 0;         // pad-axis: the value in x
  int pad = 0;                // pad commands: the pad's id
  int width = 0, height = 0;  // screen: the new size in pixels
  float insets[4] = {};       // screen: the safe area's left, top, right and bottom insets
  std::string text;           // key, pad button or axis name, path, snapshot name, "lost"/"gained"
  int line = 0;
};

struct ScriptParse {
  std::vector<ScriptCommand> commands;
  std::string error;  // empty when the script is good
};

// Scripts longer than this are refused unread: bots write a line per event, never this many.
inline constexpr size_t kMaxScriptBytes = 8u << 20;

ScriptParse ParseScript(const std::string& text, const std::string& fileName);

// One line's words, split at spaces, tabs and other white space.
std::vector<std::string> ScriptWords(std::string_view line);
// One command without its frame number, as words ("tap", "10", "20"): fills `c`'s kind and
// arguments and returns "", or returns why the command is bad. The pipe mode's lines go through
// here too, so both read a command the same way.
std::string ParseScriptCommand(const std::vector<std::string>& words, ScriptCommand& c);
// "" for a name `snapshot NAME` may write into the snapshot folder, else why not.
std::string SnapshotNameError(const std::string& name);

}  // namespace dw
