/*
 * Turns lifecycle calls into log lines through Line, which puts the label in front. FrameUpdate
 * also acts on the world: it counts its own calls in updates_ and compares that count with the
 * frame numbers set through Describe. LateFrameUpdate reads the same count.
 */
#include "platform/diagnostics/LifecycleLogger.h"

#include "platform/Log.h"
#include "platform/TypeBuilder.h"
#include "platform/World.h"

namespace dw {

void LifecycleLogger::Describe(TypeBuilder<LifecycleLogger>& t) {
  t.Field("label", &LifecycleLogger::label)
      .Field("removeTarget", &LifecycleLogger::removeTarget)
      .Field("removeAtFrame", &LifecycleLogger::removeAtFrame)
      .Field("toggleTarget", &LifecycleLogger::toggleTarget)
      .Field("toggleAtFrame", &LifecycleLogger::toggleAtFrame)
      .Field("watch", &LifecycleLogger::watch)
      .Field("loadScene", &LifecycleLogger::loadScene)
      .Field("loadAtFrame", &LifecycleLogger::loadAtFrame);
}

void LifecycleLogger::Line(const char* what) { Log::Write(label + " " + what); }

void LifecycleLogger::Created() { Line("Created"); }
void LifecycleLogger::Enabled() { Line("Enabled"); }
void LifecycleLogger::Disabled() { Line("Disabled"); }
void LifecycleLogger::SceneLoaded() { Line("SceneLoaded"); }
void LifecycleLogger::Started() { Line("Started"); }
void LifecycleLogger::Removed() { Line("Removed"); }

void LifecycleLogger::FrameUpdate() {
  // Counted before the comparisons, so frames run from 1: removeAtFrame 3 acts in the third
  // update, and the default -1 matches no frame.
  ++updates_;
  if (updates_ == 1) Line("FrameUpdate");
  if (updates_ == removeAtFrame && removeTarget) {
    Line("removes target");
    World::Current().Destroy(*removeTarget);
  }
  if (updates_ == toggleAtFrame && toggleTarget) {
    toggleTarget->SetActive(!toggleTarget->ActiveSelf());
    Line(toggleTarget->ActiveSelf() ? "switches target on" : "switches target off");
  }
  if (updates_ == loadAtFrame && !loadScene.empty()) {
    Line("requests load");
    World::Current().RequestLoad(loadScene);
  }
  // lastPresence_ starts at -1, which is neither 0 nor 1, so the first check of a set watch logs a
  // line even without a change.
  if (watch.IsSet()) {
    int present = watch ? 1 : 0;
    if (present != lastPresence_) Log::Write(label + " watch present " + Log::Bool(present == 1));
    lastPresence_ = present;
  }
}

void LifecycleLogger::LateFrameUpdate() {
  if (updates_ == 1) Line("LateFrameUpdate");
}

}  // namespace dw
