/*
 * Keeps the marker under the pointer while it is held; after release it marks the dog's goal until
 * the walk ends, then hides. Both moves keep the marker's own z.
 */
#include "dog/TouchDot.h"

#include "dog/PlayerDog.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/TypeBuilder.h"

namespace dw {

void TouchDot::Describe(TypeBuilder<TouchDot>& t) { t.Op("SetPosToMouse", &TouchDot::SetPosToMouse); }

void TouchDot::Follow(bool pointerHeld) {
  if (pointerHeld) {
    Object().SetActive(true);
    SetPosToMouse();
    return;
  }
  auto& dog = PlayerDog::staticThis;
  bool walking = dog && dog->IsActiveAndEnabled() && dog->currentState == PlayerDog::STATES::WALKING;
  Object().SetActive(walking);
  if (!walking) return;
  Vec3 p = Object().Position();
  // The goal, not targetMovePos, which on a walk round corners is only the next corner.
  Object().SetPosition({dog->goalPos.x, dog->goalPos.y, p.z});
}

void TouchDot::SetPosToMouse() {
  auto cam = Camera::Main();
  if (!cam) return;
  Vec2 w = cam->ScreenToWorld(Input::PointerPosition());
  Vec3 p = Object().Position();
  Object().SetPosition({w.x, w.y, p.z});
}

}  // namespace dw
