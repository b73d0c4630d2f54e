/*
 * Turns the program's arguments into RunnerOptions, words the usage, help and version texts, and
 * finds the assets folder. ParseCommandLine goes through the arguments once, left to right, and
 * gives up at the first bad one with a message in `error`. It checks only the form and range of
 * values; whether a named file or folder exists is not looked at there. FindAssets works on the
 * finished options: a given folder wins, then whatever FindAssetsNear finds around the binary,
 * then a path fixed when the program was built.
 */
#include "platform/session/CommandLine.h"

#include <charconv>
#include <filesystem>
#include <type_traits>

#include "platform/Language.h"
#include "platform/ParseNumber.h"

namespace dw {
namespace fs = std::filesystem;

#ifndef DOGWEEK_VERSION
#define DOGWEEK_VERSION "unknown"
#endif

namespace {
// After "usage: " in an error, after "Usage: " in the help (the man page's synopsis).
constexpr const char* kSynopsis =
    "dogweek [--headless] [--scene NAME] [--assets DIR] [--data-dir DIR] [--frames N] [--dt SECONDS]\n"
    "               [--seed N] [--script FILE] [--probe-every N] [--screen WxH] [--snapshot-dir DIR]\n"
    "               [--snapshot FILE.png] [--lang CODE] [--help] [--version]";
}  // namespace

std::string Usage() { return std::string("usage: ") + kSynopsis; }

std::string Help() {
  // On one line: help2man takes only the first line for the synopsis.
  std::string synopsis = kSynopsis;
  // Each pass replaces one line break and the indent after it, up to the next '[', with a single
  // space. This relies on every continuation line of kSynopsis starting with '['; a line without
  // one would lose text.
  for (size_t at; (at = synopsis.find("\n")) != std::string::npos;)
    synopsis.replace(at, synopsis.find('[', at) - at, " ");
  return "Usage: " + synopsis +
         "\n"
         "\n"
         "Guide Alex the dog through one working week of a family's house and neighbourhood.\n"
         "With no options the game opens its window at the main menu, keeps its saves in\n"
         "$XDG_DATA_HOME/dogweek (else ~/.local/share/dogweek) and its drawn pictures in\n"
         "$XDG_CACHE_HOME/dogweek (else ~/.cache/dogweek). The same binary runs without a\n"
         "window for tests and bots.\n"
         "\n"
         "Options:\n"
         "  --headless           run without a window or sound, at a fixed time step\n"
         "  --scene NAME         start at this scene of the build list, or a scene FILE.json\n"
         "  --assets DIR         the game's assets folder (found by itself when installed)\n"
         "  --data-dir DIR       the save folder (headless: a fresh temporary one by default)\n"
         "  --frames N           frames to run (headless: 600; the window runs until closed)\n"
         "  --dt SECONDS         seconds per frame, 0.0001 to 10 (headless: 0.016666)\n"
         "  --seed N             seed of the game's random generator (default 1)\n"
         "  --script FILE        input script: lines of FRAME COMMAND ARGS...\n"
         "  --probe-every N      print a PROBE line with the game's state every N frames\n"
         "  --screen WxH         screen size in pixels (default 1280x720)\n"
         "  --snapshot-dir DIR   folder for the script's snapshot pictures (default .)\n"
         "  --snapshot FILE.png  draw the frame after --frames N frames to FILE.png and exit\n"
         "  --lang CODE          the language shown: en, es, de, fr or pt-BR (the window: the\n"
         "                       system's, else English; headless: English)\n"
         "  --help               print this help and exit\n"
         "  --version            print the version and exit\n"
         "\n"
         "Exit status: 0 when the game or run ends, 1 when a snapshot cannot be written,\n"
         "2 for bad arguments, a bad script or a broken scene.";
}

std::string Version() { return std::string("dogweek ") + DOGWEEK_VERSION; }

namespace {
// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" leaves the end unreached and is refused, as are " 5" and "+5". `out` may already hold the
// 12 by then, so a caller must not use it after false.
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
  // Written as a negated range so that NaN, for which both comparisons are false, is refused too.
  if (!Number(s, f) || !(f >= 1e-4f && f <= 10)) return false;
  out = f;
  return true;
}
}  // namespace

// A repeated option overwrites the earlier one: "--seed 3 --seed 7" runs with 7. On an error the
// half-filled options are dropped, so a caller gets a complete set or nothing.
std::optional<RunnerOptions> ParseCommandLine(int argc, char** argv, std::string& error) {
  RunnerOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      // Moving `i` here makes the loop step over the value, which would otherwise be read as the
      // next option.
      out = argv[++i];
      return true;
    };
    // A name or path given empty would silently mean the default (the player's own saves, the
    // first scene): refused, since it is almost always an unset variable in a caller's script.
    auto text = [&](std::string& out) {
      // A missing value has its own message from `value`, so only a value that is present but
      // empty gets the one below.
      if (!value(out)) return false;
      if (!out.empty()) return true;
      error = a + " needs a value, not an empty text";
      return false;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--scene") {
      if (!text(o.scene)) return std::nullopt;
    } else if (a == "--assets") {
      if (!text(o.assets)) return std::nullopt;
    } else if (a == "--data-dir") {
      if (!text(o.dataDir)) return std::nullopt;
    } else if (a == "--script") {
      if (!text(o.script)) return std::nullopt;
    } else if (a == "--snapshot-dir") {
      if (!text(o.snapshotDir)) return std::nullopt;
    } else if (a == "--snapshot") {
      if (!text(o.snapshotFile)) return std::nullopt;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      if (!Number(v, o.frames) || o.frames < 0) {
        error = "--frames needs a whole number >= 0, not '" + v + "'";
        return std::nullopt;
      }
      // `frames` already holds 600 by default, so this flag is what tells an explicit "--frames
      // 600" from no option at all.
      o.framesGiven = true;
    } else if (a == "--dt") {
      if (!value(v)) return std::nullopt;
      if (!Seconds(v, o.dt)) {
        error = "--dt needs seconds from 0.0001 to 10, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      // The seed is unsigned 32-bit, so "-1" and "4294967296" both fail here rather than wrapping
      // round.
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
      // The split is at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" leaves
      // "720x2", which Number refuses. The npos test must come first, because x + 1 would wrap to
      // 0 without an 'x'. The sizes are compared only after both have parsed.
      if (x == std::string::npos || !Number(v.substr(0, x), o.screenW) || !Number(v.substr(x + 1), o.screenH) ||
          o.screenW < 16 || o.screenH < 16 || o.screenW > 8192 || o.screenH > 8192) {
        error = "--screen needs WxH in pixels (16..8192), not '" + v + "'";
        return std::nullopt;
      }
      o.screenGiven = true;
    } else if (a == "--lang") {
      if (!value(v)) return std::nullopt;
      if (!IsLanguage(v)) {
        error = "--lang needs one of en, es, de, fr, pt-BR, not '" + v + "'";
        return std::nullopt;
      }
      o.language = v;
    } else if (a == "--help" || a == "-h") {
      // Only noted here: the arguments after it are still checked, so a bad one makes the whole
      // line an error even with --help.
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else {
      error = "unknown argument '" + a + "'";
      return std::nullopt;
    }
  }
  return o;
}

#ifndef DOGWEEK_INSTALLED_ASSETS
// Relative to the binary's folder: from /usr/bin it leads to /usr/share/games/dogweek. An absolute
// path defined by the build would replace the binary's folder when joined to it.
#define DOGWEEK_INSTALLED_ASSETS "../share/games/dogweek"
#endif

// A folder counts as the assets only when it holds scenes/build.json, so an unrelated folder
// called assets is passed over. The installed place is tried before the walk upwards; an empty
// result means neither had it.
std::string FindAssetsNear(const std::filesystem::path& exe) {
  auto holdsScenes = [](const fs::path& d) {
    std::error_code ec;
    // With an error code, a folder that cannot be read counts as not holding the scenes instead of
    // throwing.
    return fs::is_regular_file(d / "scenes" / "build.json", ec);
  };
  fs::path bin = exe.parent_path();
  if (!bin.empty()) {
    fs::path installed = (bin / DOGWEEK_INSTALLED_ASSETS).lexically_normal();
    if (holdsScenes(installed)) return installed.string();
  }
  // A build folder inside a checkout: the checkout's assets/, however deep the build folder is.
  for (fs::path d = bin; !d.empty() && d != d.root_path(); d = d.parent_path()) {
    // From /src/dogweek/build/linux this tries assets in linux, build, dogweek and src in turn,
    // nearest first. The loop ends before the root folder, and at the empty parent of a relative
    // path.
    if (holdsScenes(d / "assets")) return (d / "assets").string();
  }
  return "";
}

std::string FindAssets(const RunnerOptions& o, const char* argv0) {
  // A folder named by the player is returned unchecked, so a mistyped one is not quietly replaced
  // by another that happens to be found.
  if (!o.assets.empty()) return o.assets;
  std::error_code ec;
  // The link is resolved to the real binary, so starting the game through a symlink elsewhere
  // still searches around the place it is installed. When that fails the path is empty and argv0
  // stands in.
  fs::path exe = fs::canonical("/proc/self/exe", ec);
  if (ec && argv0) exe = fs::absolute(argv0, ec);
  if (std::string near = FindAssetsNear(exe); !near.empty()) return near;
#ifdef DOGWEEK_SOURCE_ASSETS
  return DOGWEEK_SOURCE_ASSETS;
#else
  // Named where an installed game keeps them, so the error says where they were looked for.
  return (exe.parent_path() / DOGWEEK_INSTALLED_ASSETS).lexically_normal().string();
#endif
}

}  // namespace dw
