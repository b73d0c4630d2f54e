// CameraController: keeps the camera on the dog, or on what Iris is pointing out, inside fixed
// bounds. It moves in the late update, after everyone has taken this frame's step.
#pragma once
#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace dw {

class CameraController : public Behaviour {
 public:
  float maxX = 1, minX = -1, maxY = 1, minY = -1;
  // World units the view stands above what it follows: in a street whose houses stand above the
  // road, a dog on the road still sees the roofs.
  float lookAbove = 0;
  Ref<SceneObject> backyardObj;  // shown while Iris points out the backyard
  Ref<SceneObject> gateObj;      // shown while Iris points out the neighbourhood gate

  static void Describe(TypeBuilder<CameraController>& t);
  void LateFrameUpdate() override;

 private:
  Ref<SceneObject> ChooseTarget() const;
};

}  // namespace dw
