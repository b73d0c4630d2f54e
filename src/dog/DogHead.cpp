/*
 * Places the head trigger by the dog's current step and passes whatever enters it to the dog's own
 * pickup check.
 */
#include "dog/DogHead.h"

#include "dog/PickupObj.h"
#include "dog/PlayerDog.h"
#include "platform/TypeBuilder.h"

namespace dw {

void DogHead::Describe(TypeBuilder<DogHead>& t) { t.Field("playerOwner", &DogHead::playerOwner); }

void DogHead::LateFrameUpdate() {
  if (!playerOwner) return;
  Vec2 step = playerOwner->MoveVec();
  // DirectionOf would read a zero step as DOWN, so a standing dog takes the idle offset instead.
  Vec2 offset = step.Length() == 0 ? PickupObj::mouthOffsetIdle
                                   : PickupObj::mouthOffsets[static_cast<size_t>(PickupObj::DirectionOf(step))];
  Object().SetPosition(playerOwner->Object().Position() + Vec3{offset.x, offset.y, 0});
}

void DogHead::TriggerEntered(const Contact& other) {
  if (playerOwner) playerOwner->TryPickupObj(other.collider);
}

}  // namespace dw
