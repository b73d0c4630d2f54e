#include "platform/session/Script.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/ParseNumber.h"

namespace dw {
namespace {

// A point far off any screen or scene is a typo or an attack: converted to world space and
// handed to physics it would overflow, and infinity aborts Box2D outright.
constexpr double kMaxCoordinate = 1e6;

// Empty when `s` is a usable coordinate, else why not. strtod, not from_chars: the browser
// build's C++ library has no floating-point from_chars (the game never changes the C locale).
std::string ParseCoordinate(const std::string& s, float& out) {
  bool plain = !s.empty() && s.size() <= 64 && s.find_first_of("xX \t") == std::string::npos;
  char* end = nullptr;
  double v = plain ? std::strtod(s.c_str(), &end) : 0;
  if (!plain || end != s.c_str() + s.size()) return "'" + s + "' is not a number";
  if (!std::isfinite(v) || std::fabs(v) > kMaxCoordinate) return "'" + s + "' is outside -1000000..1000000";
  out = static_cast<float>(v);
  return "";
}

bool ParseLong(const std::string& s, long& out) {
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

ScriptParse ParseScript(const std::string& text, const std::string& fileName) {
  ScriptParse out;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  long lastFrame = 0;
  auto fail = [&](const std::string& why) {
    out.commands.clear();
    out.error = fileName + ":" + std::to_string(lineNo) + ": " + why;
    return out;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream ls(raw);
    std::vector<std::string> words;
    for (std::string w; ls >> w;) words.push_back(w);
    if (words.empty()) continue;
    ScriptCommand c;
    c.line = lineNo;
    if (!ParseLong(words[0], c.frame) || c.frame < 1) return fail("bad frame number '" + words[0] + "'");
    if (c.frame < lastFrame)
      return fail("frame " + words[0] + " comes after frame " + std::to_string(lastFrame) + " (out of order)");
    lastFrame = c.frame;
    if (words.size() < 2) return fail("missing command");
    const std::string& cmd = words[1];
    size_t args = words.size() - 2;
    auto need = [&](size_t n) { return args == n; };
    auto xy = [&]() {
      std::string why = ParseCoordinate(words[2], c.x);
      return why.empty() ? ParseCoordinate(words[3], c.y) : why;
    };
    using K = ScriptCommand::Kind;
    if (cmd == "down" || cmd == "move" || cmd == "tap" || cmd == "down-world" || cmd == "tap-world") {
      if (!need(2)) return fail(cmd + " takes X Y");
      if (std::string why = xy(); !why.empty())
        return fail("bad number in '" + cmd + " " + words[2] + " " + words[3] + "': " + why);
      c.kind = cmd == "down"         ? K::Down
               : cmd == "move"       ? K::Move
               : cmd == "tap"        ? K::Tap
               : cmd == "down-world" ? K::DownWorld
                                     : K::TapWorld;
    } else if (cmd == "up") {
      if (!need(0)) return fail("up takes no arguments");
      c.kind = K::Up;
    } else if (cmd == "key") {
      if (!need(1) || words[2] != "escape") return fail("key takes one key name: escape");
      c.kind = K::Key;
      c.text = words[2];
    } else if (cmd == "click") {
      if (!need(1)) return fail("click takes an object path");
      c.kind = K::Click;
      c.text = words[2];
    } else if (cmd == "focus") {
      if (!need(1) || (words[2] != "lost" && words[2] != "gained")) return fail("focus takes lost or gained");
      c.kind = K::Focus;
      c.text = words[2];
    } else if (cmd == "screen") {
      // A phone turned or a window resized mid-run: the size, and optionally its safe area.
      if (!need(2) && !need(6)) return fail("screen takes WIDTH HEIGHT [LEFT TOP RIGHT BOTTOM]");
      long w = 0, h = 0;
      if (!ParseLong(words[2], w) || !ParseLong(words[3], h) || w < 16 || h < 16 || w > 8192 || h > 8192)
        return fail("screen needs a width and a height in pixels (16..8192)");
      c.width = static_cast<int>(w);
      c.height = static_cast<int>(h);
      for (size_t i = 0; i + 4 < words.size(); ++i)
        if (std::string why = ParseCoordinate(words[4 + i], c.insets[i]); !why.empty())
          return fail("bad safe-area inset: " + why);
      c.kind = K::Screen;
    } else if (cmd == "probe") {
      if (!need(0)) return fail("probe takes no arguments");
      c.kind = K::Probe;
    } else if (cmd == "snapshot") {
      if (!need(1)) return fail("snapshot takes a name");
      if (words[2].find('/') != std::string::npos || words[2].find("..") != std::string::npos)
        return fail("snapshot name must be a plain file name");
      c.kind = K::Snapshot;
      c.text = words[2];
    } else if (cmd == "quit") {
      if (!need(0)) return fail("quit takes no arguments");
      c.kind = K::Quit;
    } else {
      return fail("unknown command '" + cmd + "'");
    }
    out.commands.push_back(std::move(c));
  }
  return out;
}

}  // namespace dw
