// ScriptPlayer: plays an input script (Script.h) frame by frame. The headless runner and the
// desktop window both use it, so one script drives either backend the same way.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Gamepad.h"
#include "platform/Keys.h"
#include "platform/session/Script.h"

namespace dw {

class ScriptPlayer {
 public:
  // Reads and parses the file; false with `error` set ("dogweek: ..." is the caller's).
  bool Load(const std::string& file, std::string& error);

  // Adds a parsed command (its frame at or after the next frame to play) while the script plays:
  // the pipe mode's input.
  void Queue(ScriptCommand command);

  // Feeds this frame's input commands to Input; call after Input::BeginFrame, before the frame.
  // False with `error` set when a command cannot run (no camera for a world point, no control).
  bool BeginFrame(long frame, std::string& error);
  // Runs the commands that act on the finished frame: probe lines, snapshots into snapshotDir.
  // Returns true when the script says quit.
  bool EndFrame(const std::function<void()>& probe, const std::string& snapshotDir);
  // A snapshot could not be written (the message is printed); the run should end as a failure.
  bool SnapshotFailed() const { return snapshotFailed_; }

 private:
  std::string PadEvent(const ScriptCommand& c);  // "" when the pad took it, else why not
  std::string file_;
  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
  bool releaseNext_ = false;
  std::vector<Key> keysToRelease_;                       // `key NAME`: down for one frame, up at the next
  std::vector<std::pair<int, PadButton>> padToRelease_;  // `pad-button`: the same for a pad
  bool snapshotFailed_ = false;
  std::vector<const ScriptCommand*> after_;
};

}  // namespace dw
