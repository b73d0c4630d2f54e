#include "dog/PlayerDog.h"

#include <algorithm>
#include <cmath>

#include "dog/DogHead.h"
#include "dog/PickupObj.h"
#include "dog/SleepSpots.h"
#include "npc/IrisNPC.h"
#include "persistence/Settings.h"
#include "platform/Camera.h"
#include "platform/Gamepad.h"
#include "platform/Haptics.h"
#include "platform/Input.h"
#include "platform/Keys.h"
#include "platform/Layers.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "platform/TypeBuilder.h"
#include "platform/UiFocus.h"
#include "platform/World.h"
#include "shell/HudGroupObj.h"
#include "shell/SceneNames.h"
#include "time/DayClock.h"

namespace dw {

void PlayerDog::Describe(TypeBuilder<PlayerDog>& t) {
  t.Field("animator", &PlayerDog::animator)
      .Field("mouthAttachObj", &PlayerDog::mouthAttachObj)
      .Field("walkSpeed", &PlayerDog::walkSpeed)
      .Field("transferItemList", &PlayerDog::transferItemList)
      .Op("StartSleeping", &PlayerDog::StartSleeping)
      .Op("SetAfterTraining", &PlayerDog::SetAfterTraining)
      .Op("NPCTakesMouthItem", &PlayerDog::NPCTakesMouthItem)
      .Op("HackResetStartPos", &PlayerDog::HackResetStartPos);
}

void PlayerDog::ResetStatics() {
  staticThis.Reset();
  minAwakeTime = 3;
}

// ---- lifecycle ------------------------------------------------------------------------------

void PlayerDog::Created() {
  if (staticThis && staticThis.Get() != this) {
    // A scene of its own carried this copy: its place is where the live dog enters the scene.
    // Switch it off before its head and items are created, so it never acts before removal.
    staticThis->Object().SetPosition(Object().Position());
    SceneObject& own = Object();
    SceneObject* group = own.Parent();
    own.SetActive(false);
    Destroy(group && group->ChildCount() == 1 ? *group : own);
  } else {
    staticThis = Object().Get<PlayerDog>();
    // The whole dog group survives loads, so the transfer items parked under it do too.
    SceneObject* root = &Object();
    while (root->Parent()) root = root->Parent();
    KeepOnLoad(*root);
  }
  if (HudGroupObj::staticThis) HudGroupObj::staticThis->ToggleTrickMenu(false);
}

void PlayerDog::Started() {
  if (IsCopy()) return;
  // Parked beside the dog rather than under it: they persist with the dog but do not walk with it.
  for (auto& item : transferItemList)
    if (item) item->Object().SetParent(Object().Parent());
}

void PlayerDog::FrameUpdate() {
  if (IsCopy()) return;
  SceneObject& self = Object();
  Vec3 pos = self.Position();
  pos.z = pos.y;
  self.SetPosition(pos);

  justWoke_ = false;
  // A press that went to a button (pause, help) is not an order for the dog. The keys are a press
  // too: a direction held is a press held a little ahead of the dog, PRESS (Space or Enter, when no
  // control has the focus) a press on the dog itself, so keys bark, drop, wake and walk as taps do.
  const KeyOrder keys = ReadKeys(pos.XY());
  const bool held = (Input::PointerHeld() && !Input::PressTakenByUi()) || keys.held;
  const bool keyLetGo = keyHeld_ && !keys.held;
  const bool released = Input::PointerReleased() || keyLetGo;
  keyHeld_ = keys.held;
  // A walk by keys lasts while they are held: the point held ahead is not a goal to reach.
  if (keyLetGo && currentState == STATES::WALKING) SetState(STATES::IDLE);
  if (held && currentState != STATES::JUST_DROPPED && currentState != STATES::SLEEPING_STARTED) {
    Vec2 pointer = keys.at;
    if (keys.held || PointerWorld(pointer)) {
      if (currentState == STATES::SLEEPING) {
        // Getting up and setting off are one press: the walk below starts from where it stands.
        self.SetPosition(lastSafePos);
        SetState(STATES::IDLE);
        justWoke_ = true;
        pos = self.Position();
      }
      targetMovePos = {pointer.x, pointer.y, pos.z};
      Vec2 dir = pointer - pos.XY();
      float dist = Vec3::Distance(targetMovePos, pos);
      if (justWoke_) {
        Walk(keys.held, pos, dir, dist);  // neither a bark nor a drop: the press woke the dog
      } else if (dist < barkRadius && !HasMouthItem() && !mouseIsDown &&
                 (currentState == STATES::IDLE || currentState == STATES::WALKING)) {
        SetState(STATES::BARK);
      } else if (dist < dropRadius && HasMouthItem() && closeDrop) {
        pickupMouthObj->Object().SetPosition(targetMovePos);
        TryPickupDrop();
        SetState(STATES::JUST_DROPPED);
      } else {
        Walk(keys.held, pos, dir, dist);
      }
    }
    mouseIsDown = true;
  } else if (released && (currentState == STATES::IDLE || currentState == STATES::WALKING) && HasMouthItem()) {
    // Arms the drop: after a pickup the pointer must be lifted once before a press puts it down.
    closeDrop = true;
    pickupMouthObj->PlayerCanDropMe();
  }
  if (released) mouseIsDown = false;

  const float dt = Time::Delta();
  currentStateTime += dt;
  if (currentState == STATES::SLEEPING_STARTED || currentState == STATES::SLEEPING) lastSleepingTime += dt;

  switch (currentState) {
    case STATES::IDLE: break;
    case STATES::JUST_DROPPED:
      if (released) SetState(STATES::IDLE);
      break;
    case STATES::WALKING: {
      Vec3 now = self.Position();
      PassCorners(now.XY(), walkSpeed * dt);
      float d = Vec3::Distance(targetMovePos, now);
      // Sliding round a doorway's corner takes longer than the straight line, so the budget
      // stretches; a dog that stopped getting anywhere (against a wall) ends its walk instead.
      if (d > arriveRadius && currentStateTime < walkTime * walkTimeStretch + 0.001f && !Blocked(now.XY(), dt)) {
        moveVec = (targetMovePos.XY() - now.XY()).Normalized();
        float full = walkSpeed * dt;
        float left = Vec2::Distance(targetMovePos.XY(), now.XY());
        // A last short step settles the dog on its target, without turning it round should it
        // have come a hair past.
        if (left >= full) {
          facing_ = moveVec;
          if (animator) {
            animator->SetNumber("speedX", moveVec.x);
            animator->SetNumber("speedY", moveVec.y);
          }
        }
        moveVec = moveVec * std::min(full, left);
        TakeStep(moveVec, dt);
      } else {
        SetState(STATES::IDLE);
      }
      break;
    }
    case STATES::SLEEPING_STARTED:
      lastSleepingTime = 0;
      if (sleepPosObj) PlaceKeepingDepth(sleepPosObj->Position().XY());
      if (currentStateTime > lieDownTime && !Input::PointerHeld()) SetState(STATES::SLEEPING);
      break;
    case STATES::SLEEPING:
      lastSleepingTime = 0;
      if (sleepPosObj) PlaceKeepingDepth(sleepPosObj->Position().XY());
      break;
    case STATES::BARK:
      if (currentStateTime > barkTime) SetState(STATES::IDLE);
      break;
  }
}

void PlayerDog::TakeStep(Vec2 step, float dt) {
  // Driven by speed, the body meets walls and furniture in the physics step and slides along
  // them, round a doorway's corner too; moved by hand it would be pushed back and catch there.
  auto body = Object().Get<Body>();
  if (body && body->IsActiveAndEnabled() && dt > 0) {
    body->SetVelocity(step * (1.0f / dt));
    return;
  }
  Vec3 now = Object().Position();
  Object().SetPosition({now.x + step.x, now.y + step.y, now.z});
}

bool PlayerDog::Blocked(Vec2 now, float dt) {
  // The frame that starts a walk has not moved the body yet: counting it would judge a long frame
  // (a quarter of a second, more than the window) stuck before its first step, and drop the press.
  if (currentStateTime <= dt) return false;
  progressTime_ += dt;
  if (progressTime_ < progressWindow) return false;
  bool stuck = Vec2::Distance(now, progressFrom_) < 0.25f * walkSpeed * progressTime_;
  progressFrom_ = now;
  progressTime_ = 0;
  return stuck;
}

void PlayerDog::HoldStill() {
  if (auto body = Object().Get<Body>(); body && body->IsActiveAndEnabled()) body->SetVelocity({});
}

void PlayerDog::WalkTowards(Vec3 pos, Vec2 dir, float dist) {
  const Vec2 tap = targetMovePos.XY();
  // Off the grid (no walls about, or far out beyond them) the walk is straight, up to a wall.
  if (!NavReady() || !nav_.Covers(pos.XY()) || !nav_.Covers(tap)) {
    WalkStraightClipped(pos, dir, dist);
    return;
  }
  startMovePos = pos;
  nav_.ClearPenalties();
  NavGridBuild::MarkTriggers(nav_, WalkerShape(), HeadShapes(), Layers::Mask({"Items", "Doors"}), strayPenalty,
                             {tap, pos.XY()});
  if (nav_.InSight(pos.XY(), tap)) {
    // In plain sight: the straight walk, timed by its length, re-aimed by a held pointer.
    route_.clear();
    goalPos = targetMovePos;
    float d2 = Vec3::Distance(targetMovePos, pos);
    walkTime = d2 / walkSpeed;
    if (d2 >= minWalkDistance) SetState(STATES::WALKING);
    return;
  }
  // A held pointer that stays on the same spot lets the walk round the corners go on.
  const float cell = nav_.CellSize();
  if (currentState == STATES::WALKING && !route_.empty() && Vec2::Distance(goalPos.XY(), tap) < cell) {
    targetMovePos = {route_.front().x, route_.front().y, pos.z};
    return;
  }
  // What the tap is on: on the way round, the dog brushes past everything else it could pick up.
  tappedItem_.Reset();
  for (auto& c : Physics::CollidersAt(tap, Layers::Mask({"Items"})))
    if (auto item = c->Object().Get<PickupObj>()) {
      tappedItem_ = item;
      break;
    }
  NavRoute way = nav_.Plan(pos.XY(), tap);
  route_ = way.points;
  goalPos = {way.goal.x, way.goal.y, pos.z};
  // A tap on something the dog cannot stand on (an item on the table, a wall): from the nearest
  // spot it leans on towards the tap, so its head reaches what lies there.
  if (!way.exact && !route_.empty() && Vec2::Distance(way.goal, tap) < leanReach) {
    route_.push_back(tap);
    way.length += Vec2::Distance(way.goal, tap);
  }
  if (route_.empty() || way.length < minWalkDistance) {
    route_.clear();
    targetMovePos = goalPos;
    return;
  }
  targetMovePos = {route_.front().x, route_.front().y, pos.z};
  walkTime = way.length / walkSpeed;
  SetState(STATES::WALKING);
}

// A direction key steers rather than names a goal: the dog heads that way and the walls stop or
// slide it, with no way round planned, so what it brushes past on the way it picks up.
void PlayerDog::Walk(bool byKey, Vec3 pos, Vec2 dir, float dist) {
  if (!byKey) {
    WalkTowards(pos, dir, dist);
    return;
  }
  route_.clear();
  tappedItem_.Reset();
  startMovePos = pos;
  goalPos = targetMovePos;
  walkTime = dist / walkSpeed;
  if (currentState != STATES::WALKING) SetState(STATES::WALKING);
  currentStateTime = 0;  // held: the walk goes on as long as the key
}

void PlayerDog::WalkStraightClipped(Vec3 pos, Vec2 dir, float dist) {
  route_.clear();
  if (dist > 0) {
    auto hit = Physics::Raycast(pos.XY(), dir.Normalized(), dist, Layers::Mask({"Default"}));
    // The clipped target keeps the dog's own depth: the walk is measured in 3D, and a target at
    // depth 0 would leave a dog away from y = 0 pushing into the wall.
    if (hit && hit->collider && !hit->collider->isTrigger) targetMovePos = {hit->point.x, hit->point.y, pos.z};
  }
  startMovePos = pos;
  goalPos = targetMovePos;
  float d2 = Vec3::Distance(targetMovePos, pos);
  walkTime = d2 / walkSpeed;
  if (d2 >= minWalkDistance) SetState(STATES::WALKING);
}

std::array<Walker, NavGrid::kHeadings> PlayerDog::HeadShapes() const {
  // Where the head trigger reaches ahead of the dog for each heading; the grid's headings are
  // the items' directions (right, left, up, down).
  std::array<Walker, NavGrid::kHeadings> out{};
  float headRadius = 0;
  for (size_t i = 0; i < Object().ChildCount(); ++i) {
    auto child = Object().Child(i);
    if (!child || !child->Get<DogHead>()) continue;
    if (auto circle = child->Get<CircleCollider>()) headRadius = circle->radius;
  }
  for (size_t d = 0; d < out.size(); ++d) out[d] = {{headRadius, headRadius}, PickupObj::mouthOffsets[d]};
  if (headRadius <= 0) out.fill(WalkerShape());
  return out;
}

Walker PlayerDog::WalkerShape() const {
  Walker w;
  // The dog's solid box is what meets the walls; its triggers (head, items) do not.
  for (auto& part : Object().Components())
    if (auto* box = dynamic_cast<BoxCollider*>(part.get()); box && !box->isTrigger) {
      Vec2 scale = Object().WorldPose().scale;
      w.halfSize = {std::fabs(box->size.x * scale.x) * 0.5f, std::fabs(box->size.y * scale.y) * 0.5f};
      w.offset = {box->offset.x * scale.x, box->offset.y * scale.y};
      return w;
    }
  return w;
}

bool PlayerDog::NavReady() {
  const uint32_t walls = Layers::Mask({"Default"});
  uint64_t print = NavGridBuild::Fingerprint(walls);
  if (!navBuilt_ || print != navPrint_) {
    nav_ = NavGridBuild::FromColliders(WalkerShape(), walls);
    navPrint_ = print;
    navBuilt_ = true;
    route_.clear();
  }
  return !nav_.Empty();
}

void PlayerDog::PassCorners(Vec2 now, float step) {
  // On to the next corner once it is in sight: the dog's box clears the wall's corner then.
  while (route_.size() > 1 &&
         (Vec2::Distance(now, route_.front()) <= step || nav_.InSight(now, route_[1], false, route_.size() == 2))) {
    route_.erase(route_.begin());
    targetMovePos = {route_.front().x, route_.front().y, targetMovePos.z};
  }
}

void PlayerDog::TriggerEntered(const Contact& other) {
  if (IsCopy()) return;
  TryPickupObj(other.collider);
  TrySleepObj(other.collider);
}

// ---- states ---------------------------------------------------------------------------------

void PlayerDog::SetState(STATES newState) {
  auto clock = HudGroupObj::staticThis ? HudGroupObj::staticThis->dayClock : Ref<DayClock>();
  if (currentState == STATES::WALKING) {
    moveVec = {};
    HoldStill();
    if (animator) animator->SetFlag("isWalking", false);
  } else if (currentState == STATES::SLEEPING) {
    if (clock) clock->RegularTimeSet();
    if (animator) animator->SetFlag("isSleeping", false);
  }
  currentState = newState;
  currentStateTime = 0;
  switch (newState) {
    case STATES::IDLE:
      if (animator) animator->SetFlag("isWalking", false);
      break;
    case STATES::JUST_DROPPED: break;
    case STATES::WALKING:
      if (animator) animator->SetFlag("isWalking", true);
      progressFrom_ = Object().Position().XY();
      progressTime_ = 0;
      break;
    case STATES::SLEEPING_STARTED: lastSafePos = Object().Position(); break;
    case STATES::SLEEPING:
      if (clock) clock->DogSleepingTimeSet();
      if (animator) animator->SetFlag("isSleeping", true);
      break;
    case STATES::BARK:
      if (animator) {
        animator->SetFlag("isWalking", false);
        animator->Play("bark");
      }
      if (HudGroupObj::staticThis) HudGroupObj::staticThis->PlaySoundDogBarkSingle();
      break;
  }
}

// ---- mouth ----------------------------------------------------------------------------------

bool PlayerDog::HasMouthItem() const { return static_cast<bool>(pickupMouthObj); }

void PlayerDog::TryPickupObj(Ref<Collider> collider) {
  if (HasMouthItem() || !collider) return;
  auto item = collider->Object().Get<PickupObj>();
  if (!item) return;
  if (currentState == STATES::WALKING && !route_.empty() && item != tappedItem_) return;
  if (item->TryPlayerPickup(Object().Get<PlayerDog>())) {
    pickupMouthObj = item;
    closeDrop = false;
    transferItemType = item->itemType;
  }
}

void PlayerDog::TrySleepObj(Ref<Collider> collider) {
  if (currentState == STATES::SLEEPING_STARTED || currentState == STATES::SLEEPING || !collider) return;
  // Getting up beside a bed touches its area: that is no order to lie down again.
  if (justWoke_) return;
  SceneObject& spot = collider->Object();
  if (!spot.Get<DogSleepObj>()) return;
  sleepPosObj = spot.Self();
  closeDrop = true;
  ForceDropPickup();
  SetState(STATES::SLEEPING_STARTED);
  Object().SetPosition(spot.Position());
}

void PlayerDog::ForceDropPickup() {
  if (!HasMouthItem()) return;
  pickupMouthObj->ForceDrop();
  pickupMouthObj.Reset();
  transferItemType = ITEM_TYPE::NONE;
}

void PlayerDog::TryPickupDrop() {
  if (HasMouthItem() && closeDrop && pickupMouthObj->CanBeDropped() && pickupMouthObj->PlayerDropMe()) {
    transferItemType = ITEM_TYPE::NONE;
    pickupMouthObj.Reset();
  }
}

void PlayerDog::NPCTakesMouthItem() {
  if (!HasMouthItem()) return;
  // A delivery: felt in the hand, on a phone and on a pad, for a player who looks away or cannot
  // hear.
  if (Settings::vibration) {
    Haptics::Pulse(Settings::kDeliveryPulseMs);
    Gamepad::Rumble(0.6f, 0.25f);
  }
  transferItemType = ITEM_TYPE::NONE;
  pickupMouthObj->UnhookPlayer();
  pickupMouthObj->Object().SetActive(false);
  pickupMouthObj.Reset();
}

// ---- requests from the controller -----------------------------------------------------------

void PlayerDog::StartSleeping() {
  if (currentState == STATES::SLEEPING) return;
  for (auto& bed : World::Current().FindAllWithTag("dogBed")) {
    bedObj = bed->Get<DogSleepObj>();
    // The dog gets up beside its bed, where one press lets it walk off carrying what it carried;
    // up in the bed itself it would lie straight down again.
    lastSafePos = bedObj && bedObj->exitPos ? bedObj->exitPos->Position() : bed->Position();
  }
  SetState(STATES::SLEEPING);
}

void PlayerDog::SetAfterTraining() {
  if (HasMouthItem()) {
    pickupMouthObj->UnhookPlayer();
    pickupMouthObj.Reset();
  }
  HackResetStartPos();
  SetState(STATES::IDLE);
}

void PlayerDog::HackResetStartPos() { Object().SetPosition(startPos); }

void PlayerDog::GoTo(Vec2 point) {
  if (currentState == STATES::JUST_DROPPED || currentState == STATES::SLEEPING_STARTED) return;
  SceneObject& self = Object();
  if (currentState == STATES::SLEEPING) {
    self.SetPosition(lastSafePos);
    SetState(STATES::IDLE);
    justWoke_ = true;
  }
  Vec3 pos = self.Position();
  targetMovePos = {point.x, point.y, pos.z};
  WalkTowards(pos, point - pos.XY(), Vec3::Distance(targetMovePos, pos));
}

void PlayerDog::FinishLoading(Ref<SceneObject> loadInPos) {
  SceneObject& self = Object();
  for (auto& item : transferItemList)
    if (item) item->Object().SetActive(false);
  if (loadInPos) self.SetPosition(loadInPos->Position());
  // The new scene's walls: the grid of where the dog fits is built now, not at the first press.
  navBuilt_ = false;
  route_.clear();
  if (self.ActiveInHierarchy()) NavReady();
  // A walk aimed at a point of the scene left behind has no meaning here.
  if (currentState == STATES::WALKING) SetState(STATES::IDLE);

  const std::string& scene = World::Current().ActiveSceneName();
  if (scene == HudGroupObj::sceneNameNeighborhoodEnding) {
    if (IrisNPC::staticThis) self.SetPosition(IrisNPC::staticThis->Object().Position() + Vec3{1, 1, 0});
    self.SetActive(true);
    SetState(STATES::IDLE);
    return;
  }
  if (SceneNames::IsCutsceneOrTricks(scene)) {
    self.SetActive(false);
    return;
  }
  self.SetActive(true);
  // Only the dog's own flowers cross into the next scene; any other kind stays recorded, unheld.
  size_t index;
  switch (transferItemType) {
    case ITEM_TYPE::FLOWERS1: index = 0; break;
    case ITEM_TYPE::FLOWERS2: index = 1; break;
    case ITEM_TYPE::FLOWERS3: index = 2; break;
    default: return;
  }
  if (index >= transferItemList.size() || !transferItemList[index]) return;
  auto item = transferItemList[index];
  item->PickupByPlayerAtLaunch(self.Get<PlayerDog>());
  pickupMouthObj = item;
  closeDrop = false;
  transferItemType = item->itemType;
}

// ---- helpers --------------------------------------------------------------------------------

PlayerDog::KeyOrder PlayerDog::ReadKeys(Vec2 dog) {
  KeyOrder order;
  if (Time::Scale() <= 0) return order;  // paused, or a panel up: the keys are the menu's
  UiFocus::ArrowsWalk();
  Vec2 dir{};
  if (Keys::Down(Key::UP) || Keys::Down(Key::WALK_UP)) dir.y += 1;
  if (Keys::Down(Key::DOWN) || Keys::Down(Key::WALK_DOWN)) dir.y -= 1;
  if (Keys::Down(Key::LEFT) || Keys::Down(Key::WALK_LEFT)) dir.x -= 1;
  if (Keys::Down(Key::RIGHT) || Keys::Down(Key::WALK_RIGHT)) dir.x += 1;
  if (dir.x != 0 || dir.y != 0) {
    order.held = true;
    order.at = dog + dir.Normalized() * keyReach;
  } else if (Keys::Pressed(Key::PRESS) && !UiFocus::TookPress()) {
    order.held = true;
    order.at = dog;
  }
  return order;
}

bool PlayerDog::PointerWorld(Vec2& out) {
  auto cam = Camera::Main();
  if (!cam) return false;
  out = cam->ScreenToWorld(Input::PointerPosition());
  return true;
}

void PlayerDog::PlaceKeepingDepth(Vec2 xy) {
  Vec3 p = Object().Position();
  Object().SetPosition({xy.x, xy.y, p.z});
}

}  // namespace dw
