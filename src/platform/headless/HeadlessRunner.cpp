/*
 * Plays up to o.frames frames against a scripted input and turns the outcome into an exit status.
 * Session::Prepare and then Open must succeed before the loop, where each frame goes through
 * StartFrame, RunFrame and FinishFrame in that order.
 */
#include "platform/headless/HeadlessRunner.h"

#include <iostream>

#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/sdl/RenderServices.h"
#include "platform/session/ScriptPlayer.h"
#include "platform/session/Session.h"

namespace dw {

namespace {
// Snapshots through SDL's software renderer, the desktop's drawing code; sound stays recorded.
class HeadlessBackend : public Backend {
 public:
  void Install(World& world) override { world.AddSystem<RenderServices>(world); }
};
}  // namespace

int RunHeadless(const RunnerOptions& o, const std::string& assetsDir, const ProbeFn& probe) {
  Log::ToStdout();
  Screen::Set(o.screenW, o.screenH);
  ScriptPlayer script;
  if (int rc = Session::Prepare(o, script)) return rc;
  std::string error;
  Session session;
  HeadlessBackend backend;
  if (int rc = session.Open(o, assetsDir, true, backend)) return rc;

  for (long frame = 1; frame <= o.frames; ++frame) {
    Session::StartFrame(o.dt);
    if (!session.RunFrame(frame, script, o, probe, error)) {
      std::cerr << "dogweek: " << error << "\n";
      return 2;
    }
    bool quit = Session::FinishFrame(frame, script, o, probe);
    // Tested before quit, so a failed snapshot gives status 1 even when the same frame asks to end
    // the run.
    if (script.SnapshotFailed()) return 1;
    if (quit) break;
  }
  return 0;
}

}  // namespace dw
