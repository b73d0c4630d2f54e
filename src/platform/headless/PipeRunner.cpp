/*
 * Runs the game in lockstep with commands read from a file descriptor. Frames advance only inside
 * `step`; probes and snapshots act at once on the last finished frame, while input commands are
 * queued for the next one. A bad line or a failed frame ends the run with 2; the end of input,
 * `quit` or the game's own request ends it with 0.
 */
#include "platform/headless/PipeRunner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/Log.h"
#include "platform/Printable.h"
#include "platform/Screen.h"
#include "platform/headless/LineReader.h"
#include "platform/headless/PipeCommand.h"
#include "platform/sdl/RenderServices.h"
#include "platform/session/ScriptPlayer.h"
#include "platform/session/Session.h"

namespace dw {
namespace {

// Snapshots through SDL's software renderer, as the scripted headless run draws them.
class PipeBackend : public Backend {
 public:
  void Install(World& world) override { world.AddSystem<RenderServices>(world); }
};

// What a refused line is quoted by: enough to find it in the bot's output, never the whole line.
constexpr size_t kQuotedBytes = 40;

}  // namespace

int RunPipe(const RunnerOptions& o, const std::string& assetsDir, const ProbeFn& probe, int inputFd) {
  struct stat st {};
  // A failed fstat is let through here, since a descriptor that can't be read is reported by the
  // first read.
  if (::fstat(inputFd, &st) == 0 && S_ISDIR(st.st_mode)) {
    Complain("pipe: standard input is a folder, not a stream of commands");
    return 2;
  }
  if (!o.snapshotFile.empty()) {
    Complain("--snapshot is not taken in pipe mode; send 'snapshot NAME' when the frame is there");
    return 2;
  }
  Log::ToStdout();
  Screen::Set(o.screenW, o.screenH);
  ScriptPlayer script;
  if (int rc = Session::Prepare(o, script)) return rc;
  Session session;
  PipeBackend backend;
  if (int rc = session.Open(o, assetsDir, true, backend)) return rc;

  // The result of read passes through unchanged, with errno still set, as LineReader needs to tell
  // an interrupted read from a failure.
  LineReader reader([inputFd](char* into, size_t size) { return static_cast<long>(::read(inputFd, into, size)); },
                    kMaxPipeLineBytes);
  long frame = 0;
  int lineNo = 0;
  std::string error;
  auto fail = [&](const std::string& what) {
    Complain("pipe:" + std::to_string(lineNo) + ": " + what);
    return 2;
  };
  for (std::string line;;) {
    LineReader::Result got = reader.Next(line);
    if (got == LineReader::Result::End) return 0;
    // Counted after the End test and before parsing, so blank and refused lines keep their numbers
    // and messages match the input.
    ++lineNo;
    if (got == LineReader::Result::Failed) return fail("cannot read standard input: " + reader.Why());
    if (got == LineReader::Result::TooLong)
      return fail("line longer than " + std::to_string(kMaxPipeLineBytes) + " bytes, refused: '" +
                  Printable(line, kQuotedBytes) + "'");
    PipeCommand c;
    if (std::string why = ParsePipeLine(line, c); !why.empty()) return fail(why);
    using K = ScriptCommand::Kind;
    if (c.kind == PipeCommand::Kind::Blank) continue;
    if (c.kind == PipeCommand::Kind::Step) {
      for (long i = 0; i < c.frames; ++i) {
        ++frame;
        Session::StartFrame(o.dt);
        // An error in any frame of the step is reported under the line of that `step`.
        if (!session.RunFrame(frame, script, o, probe, error)) return fail(error);
        if (Session::FinishFrame(frame, script, o, probe)) return 0;  // the game asked to quit
      }
    } else if (c.script.kind == K::Probe) {
      // Runs no frame: before the first `step` it prints frame 0, and repeated probes show the
      // same number.
      Session::PrintProbe(frame, probe);
    } else if (c.script.kind == K::Quit) {
      return 0;
    } else if (c.script.kind == K::Snapshot) {
      std::string file = (std::filesystem::path(o.snapshotDir) / (c.script.text + ".png")).string();
      if (!RunnerServices::snapshot || !RunnerServices::snapshot(file))
        Complain("snapshot '" + file + "' could not be written");
    } else {
      // An input command, played at the start of the next frame.
      c.script.frame = frame + 1;
      // Commands sent between two steps share a frame: after `step 3` they are all queued for
      // frame 4.
      c.script.line = lineNo;
      script.Queue(std::move(c.script));
    }
  }
}

}  // namespace dw
