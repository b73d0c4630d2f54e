// DelayedRemove: hides another object, and then itself, two seconds after it started running.
#pragma once
#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace dw {

class DelayedRemove : public Behaviour {
 public:
  Ref<SceneObject> removeMe;
  float currentStateTime = 0;  // seconds since it started, not since AddObj

  static void Describe(TypeBuilder<DelayedRemove>& t);
  void AddObj(Ref<SceneObject> newObj) { removeMe = std::move(newObj); }
  void FrameUpdate() override;
};

}  // namespace dw
