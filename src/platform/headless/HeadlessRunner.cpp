#include "platform/headless/HeadlessRunner.h"

#include "platform/Log.h"
#include "platform/Printable.h"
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
      Complain(error);
      return 2;
    }
    bool quit = Session::FinishFrame(frame, script, o, probe);
    if (script.SnapshotFailed()) return 1;
    if (quit) break;
  }
  // --snapshot: the picture of the frame the run ended on (the last one, or the one that quit),
  // the same picture the desktop writes for the same scene, script and frame count.
  if (!o.snapshotFile.empty() && (!RunnerServices::snapshot || !RunnerServices::snapshot(o.snapshotFile))) {
    Complain("snapshot '" + o.snapshotFile + "' could not be written");
    return 1;
  }
  return 0;
}

}  // namespace dw
