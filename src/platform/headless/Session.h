// Session: what every backend does before its first frame, and the probe lines it prints. Sets
// the data folder (a fresh temporary one unless given, for runs that must not touch the player's
// saves), builds the World with the platform's systems and loads the first scene.
#pragma once
#include <memory>
#include <string>

#include "platform/World.h"
#include "platform/headless/CommandLine.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/ScriptPlayer.h"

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
  int Open(const RunnerOptions& o, const std::string& assetsDir, bool temporaryData);
  World& GetWorld() { return *world_; }

  // One "PROBE {...}" line on stdout for the frame just finished.
  static void PrintProbe(long frame, const ProbeFn& game);

 private:
  std::string tempDir_;
  std::unique_ptr<World> world_;
};

}  // namespace dw
