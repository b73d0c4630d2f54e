/*
 * Turns the program's arguments into RunnerOptions and finds the assets folder. ParseCommandLine
 * walks the arguments from left to right and stops at the first bad one, returning nullopt with
 * the reason in `error`; when an option with a value is repeated, the last one wins. FindAssets
 * works from the finished options, so it comes after parsing.
 */
#include "platform/session/CommandLine.h"

#include <charconv>
#include <filesystem>
#include <type_traits>

#include "platform/ParseNumber.h"

namespace dw {
namespace fs = std::filesystem;

std::string Usage() {
  return "usage: dogweek [--headless] [--scene NAME] [--assets DIR] [--data-dir DIR] [--frames N] [--dt SECONDS]\n"
         "               [--seed N] [--script FILE] [--probe-every N] [--screen WxH] [--snapshot-dir DIR]\n"
         "               [--snapshot FILE.png] [--help]";
}

namespace {
// The whole string must be the number: "12x" stops from_chars before the end and is refused, as is
// a value too big for the type. `out` may already be written by then, so callers must drop it on
// false.
template <class T>
bool Number(const std::string& s, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    return ParseFloat(s, out);
  } else {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
  }
}
// A frame length, limited to what the clock and physics step sensibly; a value too small for a
// float ("5e-324") fails to parse and is named as out of range like any other.
bool Seconds(const std::string& s, float& out) {
  float f = 0;
  // NaN fails both comparisons, so the negated range refuses it too.
  if (!Number(s, f) || !(f >= 1e-4f && f <= 10)) return false;
  out = f;
  return true;
}
}  // namespace

std::optional<RunnerOptions> ParseCommandLine(int argc, char** argv, std::string& error) {
  RunnerOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Moves `i` past the value so that the loop does not read it as an option. The next argument
    // is taken whatever it looks like, which lets "--frames -1" reach the range check and its
    // clearer message.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (a == "--assets") {
      if (!value(o.assets)) return std::nullopt;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--script") {
      if (!value(o.script)) return std::nullopt;
    } else if (a == "--snapshot-dir") {
      if (!value(o.snapshotDir)) return std::nullopt;
    } else if (a == "--snapshot") {
      if (!value(o.snapshotFile)) return std::nullopt;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      if (!Number(v, o.frames) || o.frames < 0) {
        error = "--frames needs a whole number >= 0, not '" + v + "'";
        return std::nullopt;
      }
      o.framesGiven = true;
    } else if (a == "--dt") {
      if (!value(v)) return std::nullopt;
      if (!Seconds(v, o.dt)) {
        error = "--dt needs seconds from 0.0001 to 10, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      if (!Number(v, o.seed)) {
        error = "--seed needs a whole number, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--probe-every") {
      if (!value(v)) return std::nullopt;
      if (!Number(v, o.probeEvery) || o.probeEvery < 0) {
        error = "--probe-every needs a whole number >= 0, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--screen") {
      if (!value(v)) return std::nullopt;
      auto x = v.find('x');
      // Split at the first 'x': "640x480" gives 640 and 480, while "640x480x2" leaves "480x2",
      // which is not a number.
      if (x == std::string::npos || !Number(v.substr(0, x), o.screenW) || !Number(v.substr(x + 1), o.screenH) ||
          o.screenW < 16 || o.screenH < 16 || o.screenW > 8192 || o.screenH > 8192) {
        error = "--screen needs WxH in pixels (16..8192), not '" + v + "'";
        return std::nullopt;
      }
      o.screenGiven = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on, so a bad argument after this one is still an error.
      o.help = true;
    } else {
      error = "unknown argument '" + a + "'\n" + Usage();
      return std::nullopt;
    }
  }
  return o;
}

// An explicit --assets is returned unchecked, ahead of any search.
std::string FindAssets(const RunnerOptions& o, const char* argv0) {
  if (!o.assets.empty()) return o.assets;
  std::error_code ec;
  fs::path exe = fs::canonical("/proc/self/exe", ec);
  // Where /proc/self/exe cannot be resolved, the name the program was started by is taken relative
  // to the working directory.
  if (ec && argv0) exe = fs::absolute(argv0, ec);
  // Climbs from the executable's folder, so a program in a build folder inside the project finds
  // the project's assets. The nearest match wins, and the root folder itself is not tried.
  for (fs::path d = exe.parent_path(); !d.empty() && d != d.root_path(); d = d.parent_path()) {
    if (fs::exists(d / "assets" / "scenes" / "build.json")) return (d / "assets").string();
  }
#ifdef DOGWEEK_SOURCE_ASSETS
  return DOGWEEK_SOURCE_ASSETS;
#else
  return "assets";
#endif
}

}  // namespace dw
