// LifecycleLogger: a diagnostic part that writes one log line per lifecycle call, so test scenes
// and content authors can see the order in which the engine calls parts. It can also remove an
// object, switch one on or off at a chosen frame of its own, and report a reference's presence.
#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/Describe.h"

namespace dw {

class LifecycleLogger : public Behaviour {
 public:
  std::string label = "logger";
  Ref<SceneObject> removeTarget;  // removed at frame removeAtFrame of this part's updates
  int removeAtFrame = -1;
  Ref<SceneObject> toggleTarget;  // switched (on <-> off) at frame toggleAtFrame
  int toggleAtFrame = -1;
  Ref<SceneObject> watch;  // "<label> watch present True/False" whenever presence changes
  std::string loadScene;   // requested at frame loadAtFrame
  int loadAtFrame = -1;

  static void Describe(TypeBuilder<LifecycleLogger>& t);

  void Created() override;
  void Enabled() override;
  void Disabled() override;
  void SceneLoaded() override;
  void Started() override;
  void FrameUpdate() override;
  void LateFrameUpdate() override;
  void Removed() override;

 private:
  void Line(const char* what);
  int updates_ = 0;
  int lastPresence_ = -1;
};

}  // namespace dw
