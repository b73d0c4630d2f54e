// PlayerDog: Alex, the dog the player steers with the primary pointer. One dog lives for the whole
// run (staticThis); a dog placed in a later scene only hands its position to the live one.
//
// The dog's frame update turns the pointer into a walk, a bark or a drop and computes this frame's
// walking step (moveVec). The mouth item and the head trigger read that step in their late
// updates, so they follow the dog in the same frame.
#pragma once
#include <vector>

#include "dog/ItemType.h"
#include "platform/Animation.h"
#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Enum.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace dw {

class Collider;
class DogSleepObj;
class PickupObj;

class PlayerDog : public Behaviour {
 public:
  DW_NESTED_ENUM(STATES, int, IDLE = 0, JUST_DROPPED = 1, WALKING = 2, SLEEPING_STARTED = 3, SLEEPING = 4, BARK = 5);

  // Tuning: a fresh press closer than barkRadius barks, a press closer than dropRadius puts the
  // mouth item down (once armed), and a walk shorter than minWalkDistance is not started.
  static constexpr float barkRadius = 1.0f;
  static constexpr float dropRadius = 1.5f;
  static constexpr float minWalkDistance = 1.0f;
  static constexpr float arriveRadius = 0.05f;
  static constexpr float barkTime = 1.0f;
  static constexpr float lieDownTime = 0.5f;  // lying on a spot this long (pointer lifted) means asleep
  static constexpr Vec3 startPos{15, 0, 5};   // where the house puts the dog after training or a new day

  static inline Ref<PlayerDog> staticThis;

  Vec3 targetMovePos{};
  Ref<AnimationController> animator;
  Ref<SceneObject> mouthAttachObj;  // carries the sprite a picked-up item records
  STATES currentState = STATES::IDLE;
  float currentStateTime = 0;
  float walkSpeed = 5;  // units per second
  float walkTime = 1;   // seconds budgeted for the current walk
  Vec2 moveVec{};       // this frame's walking displacement; zero unless walking
  Vec3 startMovePos{};
  Ref<SceneObject> sleepPosObj;
  Vec3 lastSafePos{};  // where a press wakes the dog up
  Ref<DogSleepObj> bedObj;
  Ref<PickupObj> pickupMouthObj;
  bool closeDrop = false;  // a press near the dog will drop the mouth item
  float lastSleepingTime = 0;
  static inline float minAwakeTime = 3;
  bool mouseIsDown = false;  // a held pointer was processed; tells a fresh press from a held one
  ITEM_TYPE transferItemType = ITEM_TYPE::NONE;  // survives scene changes
  std::vector<Ref<PickupObj>> transferItemList;  // the dog's own FLOWERS1, FLOWERS2, FLOWERS3

  static void Describe(TypeBuilder<PlayerDog>& t);
  static void ResetStatics();

  void Created() override;
  void Started() override;
  void FrameUpdate() override;
  void TriggerEntered(const Contact& other) override;

  // ---- called on staticThis by the controller, the characters and the items ----
  void FinishLoading(Ref<SceneObject> loadInPos);
  Vec2 MoveVec() const { return moveVec; }
  void TryPickupObj(Ref<Collider> collider);
  void StartSleeping();
  void NPCTakesMouthItem();
  void SetAfterTraining();
  bool IsSleeping() const { return currentState == STATES::SLEEPING; }
  void HackResetStartPos();

 private:
  void SetState(STATES newState);
  void TrySleepObj(Ref<Collider> collider);
  void ForceDropPickup();
  void TryPickupDrop();
  bool HasMouthItem() const;
  bool IsCopy() const { return staticThis.Get() != this; }
  // The world point (x, y) under the pointer, through the main camera; false without a camera.
  static bool PointerWorld(Vec2& out);
  void PlaceKeepingDepth(Vec2 xy);
};

}  // namespace dw
