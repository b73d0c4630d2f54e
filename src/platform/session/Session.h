// Session: what every backend does before its first frame and the part of each frame they share.
// Sets the data folder (a fresh temporary one unless given, for runs that must not touch the
// player's saves), builds the World with the platform's systems and the backend's services,
// loads the first scene, then runs frames around the backend's own input and drawing.
#pragma once
#include <memory>
#include <string>

#include "platform/Backend.h"
#include "platform/World.h"
#include "platform/session/CommandLine.h"
#include "platform/session/RunnerServices.h"
#include "platform/session/ScriptPlayer.h"

namespace dw {

class Session {
 public:
  Session() = default;
  ~Session();  // the World goes first, then the temporary data folder
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Before anything else: seeds the generator, starts time and input afresh and reads the
  // script, if any. 0, or 2 after printing a message to stderr.
  static int Prepare(const RunnerOptions& o, ScriptPlayer& script);
  // 0 when the first scene is loaded; 2 after printing a message to stderr.
  int Open(const RunnerOptions& o, const std::string& assetsDir, bool temporaryData, Backend& backend);
  World& GetWorld() { return *world_; }

  // One frame, in the order every backend keeps:
  //   StartFrame(dt)            this frame's input flags cleared, time advanced by dt
  //   ... the backend feeds its own input (events) ...
  //   RunFrame(...)             the script's input, the World's frame, the periodic probe line
  //   ... the backend draws ...
  //   FinishFrame(...)          the script's probe, snapshot and quit commands
  static void StartFrame(float dt);
  // False with `error` set when a script command cannot run (the backend exits with 2).
  bool RunFrame(long frame, ScriptPlayer& script, const RunnerOptions& o, const ProbeFn& probe, std::string& error);
  // True when the run should stop now (the script's quit, or the game asked to quit).
  static bool FinishFrame(long frame, ScriptPlayer& script, const RunnerOptions& o, const ProbeFn& probe);

  // One "PROBE {...}" line on stdout for the frame just finished.
  static void PrintProbe(long frame, const ProbeFn& game);
  // The same probe as one JSON object (the browser page hands it to its tests).
  static nlohmann::json Probe(long frame, const ProbeFn& game);

 private:
  std::string tempDir_;
  std::unique_ptr<World> world_;
};

}  // namespace dw
