/*
 * Runs a carryable item through its states. PlayerDog calls TryPlayerPickup, then PlayerCanDropMe
 * once the pointer is lifted, and PlayerDropMe after moving the item to the pressed point.
 * SetState does the work of entering a state and restarts its timer; the late update ends the
 * timed glows and keeps a carried item at its owner's mouth.
 */
#include "dog/PickupObj.h"

#include "dog/PlayerDog.h"
#include "platform/Layers.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "platform/TypeBuilder.h"
#include "shell/HudGroupObj.h"

namespace dw {

void PickupObj::Describe(TypeBuilder<PickupObj>& t) {
  t.Field("itemGlow", &PickupObj::itemGlow)
      .Field("grabbedSound", &PickupObj::grabbedSound)
      .Field("volumeScale", &PickupObj::volumeScale)
      .Field("ownerType", &PickupObj::ownerType)
      .Field("itemType", &PickupObj::itemType)
      .Field("dropYOffset", &PickupObj::dropYOffset)
      .Op("ForceDrop", &PickupObj::ForceDrop)
      .Op("UnhookPlayer", &PickupObj::UnhookPlayer)
      .Op("PlayerCanDropMe", &PickupObj::PlayerCanDropMe);
}

// These repeat the initial values in the header and must stay equal to them, or items would be
// carried differently after a reset.
void PickupObj::ResetStatics() {
  underSorting = 4;
  defaultingSorting = 5;
  onTopSorting = 6;
  sortingOrderMouth = 0;
  mouthOffsetIdle = {0.2f, 0.5f};
  mouthOffsets = {Vec2{1.3f, 0}, Vec2{-1.3f, 0}, Vec2{0, 0.5f}, Vec2{0, -0.4f}};
  carryOffsets = {Vec2{1.3f, 0}, Vec2{-1.3f, 0}, Vec2{0, 0.5f}, Vec2{0, 0.35f}};
}

// A step of (0.3, -0.1) gives RIGHT and (0.1, -0.3) gives DOWN. A zero step also gives DOWN, so
// callers deal with standing still first.
PickupObj::DIRECTION PickupObj::DirectionOf(Vec2 step) {
  if (std::fabs(step.x) > std::fabs(step.y)) return step.x > 0 ? DIRECTION::RIGHT : DIRECTION::LEFT;
  return step.y > 0 ? DIRECTION::UP : DIRECTION::DOWN;
}

uint32_t PickupObj::DropQueryMask() { return Physics::DefaultMask() & ~Layers::Mask({"Player", "Items"}); }

void PickupObj::Created() {
  // A pickup can come before the first start (a flower taken again right after a load).
  if (!spriteRender) spriteRender = Object().Get<Sprite>();
}

void PickupObj::Started() {
  startingPos = Object().Position();
  spriteRender = Object().Get<Sprite>();
}

void PickupObj::SetGlow(bool on) {
  if (itemGlow) itemGlow->SetActive(on);
}

void PickupObj::SetState(STATES newState) {
  currentState = newState;
  currentStateTime = 0;
  switch (newState) {
    case STATES::ON_GROUND:
      playerOwner.reset();
      SetGlow(false);
      break;
    case STATES::TAPPED: SetGlow(true); break;
    case STATES::PLAYER_MOUTH:
      SetGlow(false);
      // Each pickup has to be armed again through PlayerCanDropMe before PlayerDropMe will accept
      // it.
      canBeDropped = false;
      if (HudGroupObj::staticThis) HudGroupObj::staticThis->PlaySound(grabbedSound, volumeScale);
      break;
    case STATES::JUST_DROPPED:
      playerOwner.reset();
      SetGlow(true);
      break;
  }
}

void PickupObj::Tapped() {
  if (currentState == STATES::ON_GROUND) SetState(STATES::TAPPED);
}

bool PickupObj::TryPlayerPickup(Ref<PlayerDog> newPlayer) {
  // Refusing a just dropped item keeps the dog from taking it straight back while it still glows.
  // A tapped item can be taken.
  if (currentState == STATES::PLAYER_MOUTH || currentState == STATES::JUST_DROPPED || !newPlayer) return false;
  if (HudGroupObj::staticThis) HudGroupObj::staticThis->PlaySoundGrabItem(itemType);
  playerOwner = newPlayer.Shared();
  attachSprite = newPlayer->mouthAttachObj ? newPlayer->mouthAttachObj->Get<Sprite>() : Ref<Sprite>();
  startingSortOrder = spriteRender ? spriteRender->sortingOrder : 0;
  SetState(STATES::PLAYER_MOUTH);
  return true;
}

bool PickupObj::PlayerDropMe() {
  if (!canBeDropped || currentState != STATES::PLAYER_MOUTH) return false;
  if (spriteRender) spriteRender->sortingOrder = sortingOrderMouth;
  SceneObject& self = Object();
  Vec3 pos = self.Position();
  // The ray is only 0.01 long, so it acts as a probe of the point the item lies on.
  auto hit = Physics::Raycast(pos.XY(), Vec2{1, 1}.Normalized(), 0.01f, DropQueryMask());
  // A hit on something without a Sprite counts as bare floor.
  Ref<Sprite> under = hit && hit->collider ? hit->collider->Object().Get<Sprite>() : Ref<Sprite>();
  if (under) {
    // Lies on that piece of furniture, drawn over it.
    if (spriteRender) spriteRender->sortingOrder = under->sortingOrder + 3;
  } else {
    // With the default offset, an item pressed down at y = 2 lands at y = 1.3.
    self.SetPosition(pos + dropYOffset);
  }
  if (HudGroupObj::staticThis) HudGroupObj::staticThis->PlaySoundDropItem(itemType);
  SetState(STATES::JUST_DROPPED);
  return true;
}

// Skips the canBeDropped check and the drop sound, and returns the item to the position recorded
// in Started.
void PickupObj::ForceDrop() {
  SetState(STATES::ON_GROUND);
  Object().SetPosition(startingPos);
}

void PickupObj::PickupByPlayerAtLaunch(Ref<PlayerDog> newPlayer) {
  Object().SetActive(true);
  spriteRender = Object().Get<Sprite>();
  // TryPlayerPickup refuses an item that is in the mouth or just dropped, so the state is cleared
  // first.
  SetState(STATES::ON_GROUND);
  TryPlayerPickup(newPlayer);
}

// Leaves the item where it is and clears only its own link; the dog must reset pickupMouthObj
// itself.
void PickupObj::UnhookPlayer() { SetState(STATES::ON_GROUND); }

void PickupObj::LateFrameUpdate() {
  currentStateTime += Time::Delta();
  switch (currentState) {
    case STATES::TAPPED:
      if (currentStateTime > tappedGlowTime) SetState(STATES::ON_GROUND);
      break;
    case STATES::JUST_DROPPED:
      if (currentStateTime > droppedGlowTime) SetState(STATES::ON_GROUND);
      break;
    case STATES::ON_GROUND: break;
    case STATES::PLAYER_MOUTH: {
      auto owner = PlayerOwner();
      // The weak reference comes back empty once the dog is gone; the item then stays in place and
      // can be taken again.
      if (!owner) {
        SetState(STATES::ON_GROUND);
        break;
      }
      // Standing, the dog still looks the way it last walked, and the item stays at that mouth.
      Vec2 step = owner->MoveVec();
      DIRECTION dir = DirectionOf(step.Length() == 0 ? owner->Facing() : step);
      // For a dog at (2, 1, 1) facing up, the offset (0, 0.5) puts the item at (2, 1.5, 1.5).
      Vec2 offset = carryOffsets[static_cast<size_t>(dir)];
      // Walking up, the item is carried on the far side of the head.
      if (spriteRender) spriteRender->sortingOrder = dir == DIRECTION::UP ? underSorting : onTopSorting;
      // The depth offset equals the y offset, so the carried item's depth stays its own y.
      Object().SetPosition(owner->Object().Position() + Vec3{offset.x, offset.y, offset.y});
      break;
    }
  }
}

}  // namespace dw
