/*
 * Each late update picks one object to follow, raises its position by lookAbove, limits the result
 * to the bounds and jumps there without smoothing. The choice is made afresh every time from the
 * live Iris and dog, so no target is remembered between frames.
 */
#include "dog/CameraController.h"

#include "dog/FlowerVase.h"
#include "dog/PlayerDog.h"
#include "npc/IrisNPC.h"
#include "platform/Camera.h"
#include "platform/TypeBuilder.h"

namespace dw {

void CameraController::Describe(TypeBuilder<CameraController>& t) {
  t.Field("maxX", &CameraController::maxX)
      .Field("minX", &CameraController::minX)
      .Field("maxY", &CameraController::maxY)
      .Field("minY", &CameraController::minY)
      .Field("lookAbove", &CameraController::lookAbove, FieldRange{-1000, 1000})
      .Field("backyardObj", &CameraController::backyardObj)
      .Field("gateObj", &CameraController::gateObj);
}

Ref<SceneObject> CameraController::ChooseTarget() const {
  Ref<SceneObject> target;
  // Later matches override earlier ones.
  if (auto& iris = IrisNPC::staticThis) {
    Ref<SceneObject> irisObj = iris->ObjectRef();
    if (iris->CaveWait()) target = irisObj;
    if (iris->NeedsTraining()) target = irisObj;
    if (iris->NeedsBackyard()) target = irisObj;
    if (iris->NeedsBackyard2() && backyardObj) target = backyardObj;
    if (iris->NeedsNeighborhood() && gateObj) target = irisObj;
    if (iris->NeedsNeighborhood2() && gateObj) target = gateObj;
    if (iris->AtFlowerVase() && iris->flowersVase) target = iris->flowersVase->ObjectRef();
  }
  // The dog is only the fallback; without it too the result is empty and the camera stays put.
  if (!target && PlayerDog::staticThis) target = PlayerDog::staticThis->ObjectRef();
  return target;
}

void CameraController::LateFrameUpdate() {
  Ref<SceneObject> target = ChooseTarget();
  if (!target) return;
  Vec3 t = target->Position();
  t.y += lookAbove;
  // The limits apply after the raise: with maxY 1 and lookAbove 2, a target at y 0.5 becomes 2.5,
  // then 1. This result stands only when the object has no Camera.
  Vec2 at{t.x > maxX ? maxX : (t.x < minX ? minX : t.x), t.y > maxY ? maxY : (t.y < minY ? minY : t.y)};
  // The bounds are written for the 16:9 view; a view of another shape keeps to what they show.
  if (auto cam = Object().Get<Camera>()) at = cam->KeepInBounds({t.x, t.y}, {minX, minY}, {maxX, maxY});
  // Keeps the camera's own z, as the dog's z follows its y.
  Object().SetPosition({at.x, at.y, Object().Position().z});
}

}  // namespace dw
