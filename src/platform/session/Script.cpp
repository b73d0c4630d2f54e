/*
 * Reads an input script into commands in frame order, checking each before it is kept. ParseScript
 * takes the text line by line, ScriptWords splits a line, and ParseScriptCommand checks the words
 * after the frame number, leaving the pad commands to ParsePadCommand. The checks return an empty
 * string for success and otherwise the reason, to which ParseScript adds the file name and line.
 * One bad line fails the whole script.
 */
#include "platform/session/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/Gamepad.h"
#include "platform/Keys.h"
#include "platform/ParseNumber.h"

namespace dw {
namespace {

// A point far off any screen or scene is a typo or an attack: converted to world space and
// handed to physics it would overflow, and infinity aborts Box2D outright.
constexpr double kMaxCoordinate = 1e6;

// Empty when `s` is a usable coordinate, else why not. strtod, not from_chars: the browser
// build's C++ library has no floating-point from_chars (the game never changes the C locale).
std::string ParseCoordinate(const std::string& s, float& out) {
  // strtod alone would skip leading blanks and read hexadecimal such as "0x10", so both are ruled
  // out before it is called.
  bool plain = !s.empty() && s.size() <= 64 && s.find_first_of("xX \t") == std::string::npos;
  char* end = nullptr;
  double v = plain ? std::strtod(s.c_str(), &end) : 0;
  // strtod stops at the first character it cannot use: for "12abc" `end` is two characters in, not
  // at the end, and the text is refused.
  if (!plain || end != s.c_str() + s.size()) return "'" + s + "' is not a number";
  // strtod also accepts "inf" and "nan", and turns "1e400" into infinity; the finite test stops
  // all three before the value becomes a float.
  if (!std::isfinite(v) || std::fabs(v) > kMaxCoordinate) return "'" + s + "' is outside -1000000..1000000";
  out = static_cast<float>(v);
  return "";
}

// Whole numbers only: "3.0", "+3" and "3x" are refused, as is a value too big for a long. `out`
// may have changed even when this returns false.
bool ParseLong(const std::string& s, long& out) {
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// pad-connect ID, pad-disconnect ID, pad-button|pad-down|pad-up ID BUTTON, pad-axis ID AXIS VALUE.
std::string ParsePadCommand(const std::vector<std::string>& words, ScriptCommand& c) {
  using K = ScriptCommand::Kind;
  const std::string& cmd = words[0];
  const size_t args = words.size() - 1;
  const bool plug = cmd == "pad-connect" || cmd == "pad-disconnect";
  const bool button = cmd == "pad-button" || cmd == "pad-down" || cmd == "pad-up";
  const bool axis = cmd == "pad-axis";
  if (!plug && !button && !axis) return "unknown command '" + cmd + "'";
  const std::string usage =
      plug     ? cmd + " takes a pad id"
      : button ? cmd + " takes a pad id and a button: " + std::string(kPadButtonNames)
               : cmd + " takes a pad id, an axis (" + std::string(kPadAxisNames) + ") and a value from -1 to 1";
  // The count is settled before words[1] to words[3] are read below: one argument for plugging,
  // two for a button, three for an axis.
  if (args != (plug ? 1u : button ? 2u : 3u)) return usage;
  long id = -1;
  if (!ParseLong(words[1], id) || id < 0 || id > Gamepad::kMaxPadId)
    return cmd + ": '" + words[1] + "' is not a pad id (0.." + std::to_string(Gamepad::kMaxPadId) + ")";
  c.pad = static_cast<int>(id);
  if (plug) {
    c.kind = cmd == "pad-connect" ? K::PadConnect : K::PadDisconnect;
    return "";
  }
  c.text = words[2];
  if (button) {
    if (!PadButtonNamed(words[2])) return usage;
    c.kind = cmd == "pad-button" ? K::PadButton : cmd == "pad-down" ? K::PadDown : K::PadUp;
    return "";
  }
  if (!PadAxisNamed(words[2])) return usage;
  // ParseCoordinate allows up to a million either way, so the narrower -1 to 1 is tested here. Its
  // own reason is dropped in favour of the usage text, which states the range.
  if (std::string why = ParseCoordinate(words[3], c.x); !why.empty() || c.x < -1 || c.x > 1) return usage;
  c.kind = K::PadAxis;
  return "";
}

}  // namespace

// Words are never empty, and runs of blanks count as one gap. '\r' is a blank, so a script with
// Windows line ends reads the same. There is no quoting: an argument cannot contain a space.
std::vector<std::string> ScriptWords(std::string_view line) {
  std::vector<std::string> words;
  size_t at = 0;
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (at < line.size()) {
    while (at < line.size() && space(line[at])) ++at;
    size_t start = at;
    while (at < line.size() && !space(line[at])) ++at;
    // Blanks at the end of the line leave `at` equal to `start`, and no word is added.
    if (at > start) words.emplace_back(line.substr(start, at - start));
  }
  return words;
}

// Empty when the name will do. ".." is refused anywhere in it, so "a..b" fails as well.
std::string SnapshotNameError(const std::string& name) {
  // The picture goes into --snapshot-dir and nowhere else: no folders, no way up, and no byte a
  // file name cuts at or a terminal acts on.
  bool plain = !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos &&
               std::none_of(name.begin(), name.end(), [](char c) {
                 // Where char is signed, the bytes of an accented letter are negative and would
                 // pass for control characters; as unsigned, 0xC3 is 195 and is let through.
                 auto u = static_cast<unsigned char>(c);
                 return u < 0x20 || u == 0x7f;
               });
  return plain ? "" : "snapshot name must be a plain file name";
}

// `words` starts at the command, its frame number already taken off. On an error `c` may be partly
// filled and must be dropped.
std::string ParseScriptCommand(const std::vector<std::string>& words, ScriptCommand& c) {
  // A script line with nothing but a frame number ends up here.
  if (words.empty()) return "missing command";
  const std::string& cmd = words[0];
  const size_t args = words.size() - 1;
  auto need = [&](size_t n) { return args == n; };
  using K = ScriptCommand::Kind;
  if (cmd == "down" || cmd == "move" || cmd == "tap" || cmd == "down-world" || cmd == "tap-world") {
    if (!need(2)) return cmd + " takes X Y";
    std::string why = ParseCoordinate(words[1], c.x);
    // Y is parsed only when X was good, so the message gives the first fault of the two.
    if (why.empty()) why = ParseCoordinate(words[2], c.y);
    if (!why.empty()) return "bad number in '" + cmd + " " + words[1] + " " + words[2] + "': " + why;
    c.kind = cmd == "down"         ? K::Down
             : cmd == "move"       ? K::Move
             : cmd == "tap"        ? K::Tap
             : cmd == "down-world" ? K::DownWorld
                                   : K::TapWorld;
  } else if (cmd == "up") {
    if (!need(0)) return "up takes no arguments";
    c.kind = K::Up;
  } else if (cmd == "key" || cmd == "key-down" || cmd == "key-up") {
    // need(1) comes first so that words[1] is not read when it is missing. "escape" can only be
    // pressed whole with key, not held with key-down or let go with key-up.
    const bool named = need(1) && (KeyNamed(words[1]) || (cmd == "key" && words[1] == "escape"));
    if (!named) return cmd + " takes one key name: " + (cmd == "key" ? "escape " : "") + std::string(kKeyNames);
    c.kind = cmd == "key" ? K::Key : cmd == "key-down" ? K::KeyDown : K::KeyUp;
    c.text = words[1];
  } else if (cmd.starts_with("pad-")) {
    return ParsePadCommand(words, c);
  } else if (cmd == "click") {
    if (!need(1)) return "click takes an object path";
    c.kind = K::Click;
    c.text = words[1];
  } else if (cmd == "focus") {
    if (!need(1) || (words[1] != "lost" && words[1] != "gained")) return "focus takes lost or gained";
    c.kind = K::Focus;
    c.text = words[1];
  } else if (cmd == "screen") {
    // A phone turned or a window resized mid-run: the size, and optionally its safe area.
    if (!need(2) && !need(6)) return "screen takes WIDTH HEIGHT [LEFT TOP RIGHT BOTTOM]";
    long w = 0, h = 0;
    if (!ParseLong(words[1], w) || !ParseLong(words[2], h) || w < 16 || h < 16 || w > 8192 || h > 8192)
      return "screen needs a width and a height in pixels (16..8192)";
    c.width = static_cast<int>(w);
    c.height = static_cast<int>(h);
    // With four insets there are seven words and `i` runs from 0 to 3, reading words 3 to 6; with
    // only a width and height there are three words and the loop does not run.
    for (size_t i = 0; i + 3 < words.size(); ++i)
      if (std::string why = ParseCoordinate(words[3 + i], c.insets[i]); !why.empty())
        return "bad safe-area inset: " + why;
    c.kind = K::Screen;
  } else if (cmd == "probe") {
    if (!need(0)) return "probe takes no arguments";
    c.kind = K::Probe;
  } else if (cmd == "snapshot") {
    if (!need(1)) return "snapshot takes a name";
    if (std::string why = SnapshotNameError(words[1]); !why.empty()) return why;
    c.kind = K::Snapshot;
    c.text = words[1];
  } else if (cmd == "quit") {
    if (!need(0)) return "quit takes no arguments";
    c.kind = K::Quit;
  } else {
    return "unknown command '" + cmd + "'";
  }
  return "";
}

ScriptParse ParseScript(const std::string& text, const std::string& fileName) {
  ScriptParse out;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  long lastFrame = 0;
  auto fail = [&](const std::string& why) {
    // Commands from the good lines above go too, so a caller that gets an error has no half script
    // to run.
    out.commands.clear();
    out.error = fileName + ":" + std::to_string(lineNo) + ": " + why;
    return out;
  };
  while (std::getline(in, raw)) {
    // Counted before blank and comment lines are skipped, so the number in a message matches the
    // file.
    ++lineNo;
    // A '#' starts a comment even inside a word, so no argument can contain one: "5 click a#b"
    // clicks "a".
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::vector<std::string> words = ScriptWords(raw);
    if (words.empty()) continue;
    ScriptCommand c;
    c.line = lineNo;
    if (!ParseLong(words[0], c.frame) || c.frame < 1) return fail("bad frame number '" + words[0] + "'");
    // Equal frames are allowed and keep their order in the file: 5, 5, 8 passes, while 5, 8, 6
    // fails at the 6.
    if (c.frame < lastFrame)
      return fail("frame " + words[0] + " comes after frame " + std::to_string(lastFrame) + " (out of order)");
    lastFrame = c.frame;
    // ParseScriptCommand expects the command as its first word, so the frame number is removed
    // before the call.
    words.erase(words.begin());
    if (std::string why = ParseScriptCommand(words, c); !why.empty()) return fail(why);
    out.commands.push_back(std::move(c));
  }
  return out;
}

}  // namespace dw
