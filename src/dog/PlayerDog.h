// PlayerDog: Alex, the dog the player steers with the primary pointer. One dog lives for the whole
// run (staticThis); a dog placed in a later scene only hands its position to the live one.
//
// The dog's frame update turns the pointer into a walk, a bark or a drop and computes this frame's
// walking step (moveVec). The mouth item and the head trigger read that step in their late
// updates, so they follow the dog in the same frame.
#pragma once
#include <array>
#include <vector>

#include "dog/ItemType.h"
#include "platform/Animation.h"
#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Enum.h"
#include "platform/Math.h"
#include "platform/NavGrid.h"
#include "platform/NavGridBuild.h"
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
  // A walking key holds the press this far ahead of the dog: past minWalkDistance, short enough
  // to turn at once.
  static constexpr float keyReach = 2.0f;
  static constexpr float minWalkDistance = 1.0f;
  static constexpr float arriveRadius = 0.05f;
  static constexpr float barkTime = 1.0f;
  static constexpr float lieDownTime = 0.5f;
  static constexpr float walkTimeStretch = 1.5f;  // a walk may take this much longer than its budget
  static constexpr float progressWindow = 0.15f;  // seconds over which a walk must get somewhere  // lying on a spot
                                                  // this long (pointer lifted) means asleep
  static constexpr float leanReach = 2.5f;        // a tap this near the nearest spot is leant towards
  static constexpr float strayPenalty = 20.0f;    // the cost of crossing a door, bed or item on the way
  static constexpr Vec3 startPos{15, 0, 5};       // where the house puts the dog after training or a new day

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
  Vec3 goalPos{};  // where the walk ends: the press, or the reachable spot nearest to it
  Ref<SceneObject> sleepPosObj;
  Vec3 lastSafePos{};  // where a press wakes the dog up
  Ref<DogSleepObj> bedObj;
  Ref<PickupObj> pickupMouthObj;
  bool closeDrop = false;  // a press near the dog will drop the mouth item
  float lastSleepingTime = 0;
  static inline float minAwakeTime = 3;
  bool mouseIsDown = false;                      // a held pointer was processed; tells a fresh press from a held one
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
  // The way the dog looks: its last walking direction (unit length), down before its first walk.
  // A carried item stays at the mouth of this facing while the dog stands.
  Vec2 Facing() const { return facing_; }
  void TryPickupObj(Ref<Collider> collider);
  void StartSleeping();
  void NPCTakesMouthItem();
  void SetAfterTraining();
  // The corners still ahead of the walk in progress, the goal last (empty on a straight walk).
  const std::vector<Vec2>& Route() const { return route_; }
  bool IsSleeping() const { return currentState == STATES::SLEEPING; }
  void HackResetStartPos();
  // A walk to a world point as a press there would start it (a marker's button asks for one).
  void GoTo(Vec2 point);

 private:
  void SetState(STATES newState);
  void TrySleepObj(Ref<Collider> collider);
  // Heads for targetMovePos: straight where it is in sight, else along the shortest way round
  // walls and furniture (to the nearest reachable spot when it cannot be reached); a short walk
  // is no walk.
  void WalkTowards(Vec3 pos, Vec2 dir, float dist);
  // WalkTowards for a press; for a key held, a straight step that way (the walls stop it).
  void Walk(bool byKey, Vec3 pos, Vec2 dir, float dist);
  // Without a grid (a scene without walls): straight, pulled back to the first wall on the way.
  void WalkStraightClipped(Vec3 pos, Vec2 dir, float dist);
  // The grid of where the dog fits, rebuilt when the scene's walls changed; false without one.
  bool NavReady();
  Walker WalkerShape() const;
  std::array<Walker, NavGrid::kHeadings> HeadShapes() const;
  // Moves on to the next corner once this one is passed.
  void PassCorners(Vec2 now, float step);
  // This frame's walking step: through the body's speed where the dog has a body.
  void TakeStep(Vec2 step, float dt);
  void HoldStill();
  // Whether the walk has stopped getting anywhere over the last progressWindow.
  bool Blocked(Vec2 now, float dt);
  void ForceDropPickup();
  void TryPickupDrop();
  bool HasMouthItem() const;
  bool IsCopy() const { return staticThis.Get() != this; }
  // The world point (x, y) under the pointer, through the main camera; false without a camera.
  static bool PointerWorld(Vec2& out);
  // The keys' order this frame: held, at a world point, as a held pointer would be.
  struct KeyOrder {
    bool held = false;
    Vec2 at{};
  };
  static KeyOrder ReadKeys(Vec2 dog);
  bool keyHeld_ = false;  // the keys held the dog's press last frame: letting go is a release
  void PlaceKeepingDepth(Vec2 xy);
  bool justWoke_ = false;  // woken in this frame's update; its physics step follows
  Vec2 facing_{0, -1};
  Vec2 progressFrom_{};
  std::vector<Vec2> route_;    // corners ahead, targetMovePos is the first; empty on a straight walk
  Ref<PickupObj> tappedItem_;  // the item a walk round corners is for
  NavGrid nav_;
  uint64_t navPrint_ = 0;
  bool navBuilt_ = false;
  float progressTime_ = 0;
};

}  // namespace dw
