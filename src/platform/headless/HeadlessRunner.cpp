#include "platform/headless/HeadlessRunner.h"

#include <iostream>

#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/headless/ScriptPlayer.h"
#include "platform/headless/Session.h"

namespace dw {

int RunHeadless(const RunnerOptions& o, const std::string& assetsDir, const ProbeFn& probe) {
  Log::ToStdout();
  Screen::Set(o.screenW, o.screenH);
  ScriptPlayer script;
  if (int rc = Session::Prepare(o, script)) return rc;
  std::string error;
  Session session;
  if (int rc = session.Open(o, assetsDir, true)) return rc;
  World& world = session.GetWorld();

  for (long frame = 1; frame <= o.frames; ++frame) {
    Input::BeginFrame();
    Time::BeginFrame(o.dt);
    if (!script.BeginFrame(frame, error)) {
      std::cerr << "dogweek: " << error << "\n";
      return 2;
    }
    world.Frame();
    if (o.probeEvery > 0 && frame % o.probeEvery == 0) Session::PrintProbe(frame, probe);
    bool quit = script.EndFrame([&] { Session::PrintProbe(frame, probe); }, o.snapshotDir);
    if (script.SnapshotFailed()) return 1;
    if (quit) break;
    if (Application::QuitRequested()) break;
  }
  return 0;
}

}  // namespace dw
