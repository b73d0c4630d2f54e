/*
 * Reads commands line by line and plays frames only when a step command asks for them. The session
 * is prepared and opened once; frame then counts on across all steps, while other input lines are
 * queued in the script player for the next frame. Blank lines still raise lineNo, so messages
 * match the lines as sent.
 */
#include "platform/headless/PipeRunner.h"

#include <charconv>
#include <filesystem>
#include <iostream>

#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/sdl/RenderServices.h"
#include "platform/session/ScriptPlayer.h"
#include "platform/session/Session.h"

namespace dw {
namespace {

// A bot that asks for more frames than a whole week takes is broken; stop it rather than spin.
constexpr long kMostFramesPerStep = 10'000'000;

// Text of blanks alone gives an empty string; the early return keeps npos out of the length sum
// below.
std::string Trimmed(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Snapshots through SDL's software renderer, as the scripted headless run draws them.
class PipeBackend : public Backend {
 public:
  void Install(World& world) override { world.AddSystem<RenderServices>(world); }
};

}  // namespace

int RunPipe(const RunnerOptions& o, const std::string& assetsDir, const ProbeFn& probe, std::istream& in) {
  Log::ToStdout();
  Screen::Set(o.screenW, o.screenH);
  ScriptPlayer script;
  if (int rc = Session::Prepare(o, script)) return rc;
  Session session;
  PipeBackend backend;
  if (int rc = session.Open(o, assetsDir, true, backend)) return rc;

  long frame = 0;
  int lineNo = 0;
  std::string error;
  auto fail = [&](const std::string& what) {
    std::cerr << "dogweek: pipe:" << lineNo << ": " << what << "\n";
    return 2;
  };
  for (std::string raw; std::getline(in, raw);) {
    ++lineNo;
    // Without a '#', find gives npos and substr keeps the whole line. "step 5 # wait" becomes
    // "step 5".
    std::string line = Trimmed(raw.substr(0, raw.find('#')));
    if (line.empty()) continue;
    const std::string word = line.substr(0, line.find(' '));
    if (word == "probe") {
      Session::PrintProbe(frame, probe);
    } else if (word == "quit") {
      return 0;
    } else if (word == "snapshot") {
      std::string name = Trimmed(line.substr(word.size()));
      if (name.empty()) return fail("snapshot needs a name");
      std::string file = (std::filesystem::path(o.snapshotDir) / (name + ".png")).string();
      if (!RunnerServices::snapshot || !RunnerServices::snapshot(file))
        std::cerr << "dogweek: snapshot '" << file << "' could not be written\n";
    } else if (word == "step") {
      std::string count = Trimmed(line.substr(word.size()));
      long n = -1;
      auto r = std::from_chars(count.data(), count.data() + count.size(), n);
      // The number must use up the whole text: "12x" stops at the x and is refused, and a missing
      // count fails with an error code.
      if (r.ec != std::errc() || r.ptr != count.data() + count.size() || n < 1 || n > kMostFramesPerStep)
        return fail("step needs a frame count from 1 to " + std::to_string(kMostFramesPerStep) + ", not '" + count +
                    "'");
      for (long i = 0; i < n; ++i) {
        ++frame;
        Session::StartFrame(o.dt);
        if (!session.RunFrame(frame, script, o, probe, error)) return fail(error);
        if (Session::FinishFrame(frame, script, o, probe)) return 0;  // the game asked to quit
      }
    } else {
      // An input command: the script's own parser checks it, at the next frame to be played.
      if (!script.Queue(std::to_string(frame + 1) + " " + line, "pipe:" + std::to_string(lineNo), error))
        return fail(error);
    }
  }
  return 0;
}

}  // namespace dw
