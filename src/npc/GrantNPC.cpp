#include "npc/GrantNPC.h"

#include <algorithm>

#include "dog/DoorObj.h"
#include "dog/PickupObj.h"
#include "dog/PlayerDog.h"
#include "dog/SleepSpots.h"
#include "npc/GrantLines.h"
#include "npc/IrisNPC.h"
#include "npc/PathManager.h"
#include "npc/TextBubble.h"
#include "npc/ThoughtBubble.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/Time.h"
#include "platform/TypeBuilder.h"
#include "platform/World.h"
#include "shell/HudGroupObj.h"
#include "time/DayClock.h"
#include "time/EmotionHUDObj.h"

namespace dw {

namespace {
using Clip = HudGroupObj::AUDIO_CLIP_TYPE;
using Music = HudGroupObj::MUSIC_TYPE;

// Where he waits out the day, beside the front door node and off camera.
constexpr Vec3 kAwayOffset{-20, 2, 0};
constexpr float kGetUpTime = 2;      // WAKE_UP
constexpr float kMomentTime = 2;     // goodbye, homecoming and bedtime moments
constexpr float kLeaveWalkTime = 3;  // the walk out of the door
constexpr float kLineTime = 2;
constexpr int kAfterWorkMood = 2;
constexpr int kAnyItemMood = 1;

HudGroupObj* Hud() { return HudGroupObj::staticThis ? HudGroupObj::staticThis.Get() : nullptr; }

const std::string& Line(const GrantLines::Table& table, size_t i) {
  return table[i < table.size() ? i : table.size() - 1];
}
}  // namespace

void GrantNPC::Describe(TypeBuilder<GrantNPC>& t) {
  DescribeWalking(t);
  t.Field("myBed", &GrantNPC::myBed)
      .Field("frontDoor", &GrantNPC::frontDoor)
      .Field("frontDoorPathNode", &GrantNPC::frontDoorPathNode)
      .Field("bedPathNode", &GrantNPC::bedPathNode)
      .Field("thoughtBubble", &GrantNPC::thoughtBubble)
      .Field("textBubble", &GrantNPC::textBubble)
      .Field("worryList", &GrantNPC::worryList)
      .Field("worryListAfterWork", &GrantNPC::worryListAfterWork)
      .Field("talkTimeMax", &GrantNPC::talkTimeMax)
      .Field("correctItemTime", &GrantNPC::correctItemTime);
}

// ---- lifecycle --------------------------------------------------------------------------------

void GrantNPC::Created() { staticThis = Object().Get<GrantNPC>(); }

void GrantNPC::Started() {
  TakePathManager();
  HideThought();  // his speech bubble comes as the scene authored it
  startCalled = true;
  FollowDay();
}

void GrantNPC::FrameUpdate() {
  FollowDay();
  ApplyDepthRule();
  currentStateTime += Time::Delta();
  const float t = currentStateTime;
  switch (currentState) {
    case STATES::INIT:
      if (textBubble) textBubble->IrisBubble = false;
      SetState(STATES::SLEEPING);
      if (myBed) Object().SetPosition(myBed->Object().Position());
      break;
    case STATES::RESET_DAY: SetState(STATES::SLEEPING); break;
    case STATES::SLEEPING:
      if (!Hud()) break;
      if (myBed) Object().SetPosition(myBed->Object().Position());
      if (DayClock::NPC_WakeUpTimeGrant()) {
        SetState(STATES::WAKE_UP);
        if (myBed && myBed->exitPos) Object().SetPosition(myBed->exitPos->Position());
      }
      break;
    case STATES::WAKE_UP:
      if (t > kGetUpTime) ResumeWalking();
      break;
    case STATES::IDLE:
      CheckWorryThoughtAfterWork();
      CheckForBedtime();
      if (MustLeaveNow()) {
        SetState(STATES::GONE_TO_WORK);
      } else if (t > standingIdleTime || (!hasLeftForWork && IrisReadyOrGone())) {
        // Once Iris is ready, or gone, he stops lingering and heads for the door.
        GetNextNodeWalking();
      }
      break;
    case STATES::WALKING:
      if (MustLeaveNow()) {
        SetState(STATES::GONE_TO_WORK);
      } else if (WalkStep(t)) {
        ArrivalDecision();
      }
      break;
    case STATES::GOT_CORRECT_ITEM: break;
    case STATES::FRONT_DOOR_WAIT:
      if (DayClock::NPC_LateForceLeaveTimeIris()) {
        SetState(STATES::GONE_TO_WORK);
        break;
      }
      StepToDoorSpot();
      DoorCount();
      break;
    case STATES::FRONT_DOOR_GOODBYE:
      if (t > kMomentTime) SetState(STATES::FRONT_DOOR_LEAVE);
      break;
    case STATES::FRONT_DOOR_LEAVE:
      LeaveStep();
      if (t > kLeaveWalkTime) SetState(STATES::GONE_TO_WORK);
      break;
    case STATES::GONE_TO_WORK:
      if (HudGroupObj* hud = Hud(); hud && hud->dayClock && hud->dayClock->calenderDayNum == DayClock::lastDay) break;
      if (DayClock::NPC_BackHomeFromWork()) SetState(STATES::BACK_HOME_HELLO);
      break;
    case STATES::BACK_HOME_HELLO:
      if (t > kMomentTime) SetState(STATES::BACK_HOME_CHECK_DOG);
      break;
    case STATES::BACK_HOME_CHECK_DOG:
      if (t > kMomentTime) SetState(STATES::IDLE);
      break;
    case STATES::BEDTIME_PREP:
      if (t > kMomentTime) SetState(STATES::BEDTIME_SLEEPING);
      break;
    case STATES::BEDTIME_SLEEPING:
      if (myBed) Object().SetPosition(myBed->Object().Position());
      break;
    case STATES::GOT_CORRECT_ITEM_AFTER_WORK:
      // Back on the leg he was on when the dog came: same target, a fresh leg timer.
      if (t > correctItemTime) SetState(STATES::WALKING);
      break;
  }
}

// ---- states -----------------------------------------------------------------------------------

void GrantNPC::SetState(STATES newState) {
  ExitState(currentState);
  currentState = newState;
  currentStateTime = 0;
  EnterState(newState);
}

void GrantNPC::ExitState(STATES oldState) {
  switch (oldState) {
    case STATES::SLEEPING: GetUp(); break;
    case STATES::BEDTIME_SLEEPING:
      GetUp();
      timeForBed = false;
      break;
    case STATES::BEDTIME_PREP: SetAnimFlag("pajamas", false); break;
    default: break;
  }
}

void GrantNPC::EnterState(STATES newState) {
  switch (newState) {
    case STATES::INIT:
    case STATES::GOT_CORRECT_ITEM:
    case STATES::FRONT_DOOR_GOODBYE:  // a silent moment: Iris does the talking
      break;
    case STATES::RESET_DAY:
      mustGoToWorkIndex = 0;
      hasLeftForWork = false;
      timeForBed = false;
      StartNewDayProgress();
      correctItemFound = true;
      FollowDay();
      break;
    case STATES::SLEEPING:
      HideThought();
      if (DayClock::NPC_TimeForBedIris()) PlayEffect(static_cast<int>(Clip::IRIS_SLEEP));
      LieDown();
      break;
    case STATES::WAKE_UP: PlayEffect(static_cast<int>(Clip::IRIS_WAKEUP)); break;
    case STATES::IDLE: StandStill(); break;
    case STATES::WALKING: SetWalkingFlag(true); break;
    case STATES::FRONT_DOOR_WAIT:
      talkTimer = talkTimeMax;  // the first count comes at once
      StandStill();
      break;
    case STATES::FRONT_DOOR_LEAVE:
      SetWalkingFlag(true);
      if (frontDoor) frontDoor->Object().SetActive(false);
      break;
    case STATES::GONE_TO_WORK: {
      if (HudGroupObj* hud = Hud()) hud->GoneToWork();
      if (frontDoorPathNode) {
        Vec3 door = frontDoorPathNode->Position();
        // A dog left outside the door would be shut out of the house for the day.
        if (auto& dog = PlayerDog::staticThis; dog && dog->Object().Position().x < door.x)
          dog->Object().SetPosition(door);
        Object().SetPosition(door + kAwayOffset);
      }
      if (frontDoor) frontDoor->Object().SetActive(true);
      hasLeftForWork = true;
      StandStill();
      break;
    }
    case STATES::BACK_HOME_HELLO:
      if (HudGroupObj* hud = Hud()) hud->HomeFromWork();
      if (frontDoorPathNode) Object().SetPosition(frontDoorPathNode->Position() + doorSpotOffset);
      SetWalkingFlag(false);
      if (frontDoor) frontDoor->Object().SetActive(true);
      break;
    case STATES::BACK_HOME_CHECK_DOG: SetWalkingFlag(false); break;
    case STATES::BEDTIME_PREP:
      StandStill();
      SetAnimFlag("pajamas", true);
      HideThought();
      correctItemFoundAfterWork = true;
      break;
    case STATES::BEDTIME_SLEEPING:
      HideThought();
      SetWalkingFlag(false);
      LieDown();
      break;
    case STATES::GOT_CORRECT_ITEM_AFTER_WORK:
      PlayEffect(static_cast<int>(Clip::THOUGHT_DISAPPEAR));
      HideThought();
      StandStill();
      correctItemFoundAfterWork = true;
      break;
  }
}

void GrantNPC::GetUp() {
  if (auto sprite = Object().Get<Sprite>()) sprite->sortingOrder = PickupObj::defaultingSorting;
  SetAnimFlag("isSleeping", false);
  SetAnimFlag("pajamas", false);
}

void GrantNPC::LieDown() {
  if (auto sprite = Object().Get<Sprite>()) sprite->sortingOrder = PickupObj::onTopSorting;
  moveVec = {};
  SetAnimFlag("isSleeping", true);
}

void GrantNPC::HideThought() {
  if (thoughtBubble) thoughtBubble->Object().SetActive(false);
}

void GrantNPC::Say(const std::string& line, float seconds) {
  if (textBubble) textBubble->SetText(line, seconds);
}

void GrantNPC::PlayEffect(int clipType) {
  if (HudGroupObj* hud = Hud()) hud->PlaySound(static_cast<Clip>(clipType), 1.0f);
}

void GrantNPC::SetAnimFlag(const char* name, bool value) {
  if (animator) animator->SetFlag(name, value);
}

int GrantNPC::DayIndex() const {
  HudGroupObj* hud = Hud();
  return hud && hud->dayClock ? hud->dayClock->calenderDayNum : 0;
}

void GrantNPC::StartNewDayProgress() { correctItemFoundAfterWork = false; }

void GrantNPC::FollowDay() {
  worryItem = ITEM_TYPE::NONE;
  worryItemAfterWork = AfterWorkItemForToday();
}

ITEM_TYPE GrantNPC::AfterWorkItemForToday() const {
  // A list shorter than the week means no evening worry on the days it does not reach.
  int day = DayIndex();
  if (day < 0 || static_cast<size_t>(day) >= worryListAfterWork.size()) return ITEM_TYPE::NONE;
  return worryListAfterWork[static_cast<size_t>(day)];
}

// ---- operations for the controller and Iris -----------------------------------------------------

void GrantNPC::StartSleeping() {
  if (currentState != STATES::BEDTIME_SLEEPING) SetState(STATES::BEDTIME_SLEEPING);
}

void GrantNPC::ResetForNextDay() { SetState(STATES::RESET_DAY); }

void GrantNPC::LeaveWithIris(bool fullGoodbye) {
  if (currentState != STATES::FRONT_DOOR_WAIT) return;
  SetState(fullGoodbye ? STATES::FRONT_DOOR_GOODBYE : STATES::FRONT_DOOR_LEAVE);
}

void GrantNPC::SetAfterTraining() {
  if (frontDoorPathNode) Object().SetPosition(frontDoorPathNode->Position() + doorSpotOffset);
  if (pathManager) targetNode = pathManager->GetClosestNode();
  SetState(STATES::IDLE);
  hasLeftForWork = true;
}

void GrantNPC::FinishLoadingFromNeighborhood() {
  HudGroupObj* hud = Hud();
  auto music = [hud](Music m) {
    if (hud) hud->PlayMusic(m);
  };
  if (DayClock::NPC_TimeForBedIris()) {
    music(Music::NIGHT_TIME);
    SetAnimFlag("isSleeping", false);
    hasLeftForWork = timeForBed = correctItemFound = true;
    SetState(STATES::IDLE);
    SetState(STATES::SLEEPING);
    if (myBed) Object().SetPosition(myBed->Object().Position());
  } else if (DayClock::NPC_BackHomeFromWorkLoadCheck()) {
    music(Music::DAY_TIME);
    SetAnimFlag("isSleeping", false);
    hasLeftForWork = correctItemFound = true;
    SetState(STATES::IDLE);
    SetState(STATES::BACK_HOME_HELLO);
  } else if (DayClock::NPC_LateMustLeaveTimeIris()) {
    music(Music::GET_READY_FOR_WORK);
    SetAnimFlag("isSleeping", false);
    hasLeftForWork = true;
    SetState(STATES::IDLE);
    SetState(STATES::GONE_TO_WORK);
  } else if (DayClock::NPC_WakeUpTimeIris()) {
    music(Music::DAY_TIME);
    SetAnimFlag("isSleeping", false);
    SetState(STATES::IDLE);
    SetState(STATES::WAKE_UP);
    if (myBed && myBed->exitPos) Object().SetPosition(myBed->exitPos->Position());
  }
}

// ---- worry and bedtime ------------------------------------------------------------------------

void GrantNPC::CheckWorryThoughtAfterWork() {
  if (!thoughtBubble) return;
  if (DayIndex() < 1 || worryItemAfterWork == ITEM_TYPE::NONE) return;
  if (!DayClock::NPC_WorriedTimeGrantAfterWork() || correctItemFoundAfterWork) return;
  if (thoughtBubble->Object().ActiveSelf()) return;
  if (!World::Exists() || World::Current().ActiveSceneName() != HudGroupObj::sceneNameHouse) return;
  PlayEffect(static_cast<int>(Clip::THOUGHT_APPEAR));
  thoughtBubble->Object().SetActive(true);
  thoughtBubble->SetItemType(worryItemAfterWork);
}

void GrantNPC::CheckForBedtime() {
  if (!DayClock::NPC_TimeForBedIris() || !hasLeftForWork || timeForBed) return;
  timeForBed = true;
  HideThought();
  correctItemFoundAfterWork = true;
}

// ---- the dog bumps into him -------------------------------------------------------------------

void GrantNPC::CollisionEntered(const Contact& other) {
  if (!other.object) return;
  auto dog = other.object->Get<PlayerDog>();
  if (!dog) return;
  if (textBubble && textBubble->Object().ActiveSelf()) return;  // one line at a time
  if (!dog->pickupMouthObj) return;
  FollowDay();
  const ITEM_TYPE k = dog->pickupMouthObj->itemType;
  const int kind = static_cast<int>(k);
  auto mood = [](int amount) {
    if (HudGroupObj* hud = Hud(); hud && hud->emotionObj) hud->emotionObj->AddEmotion(amount);
  };

  if (hasLeftForWork && timeForBed) return;
  // A worry settled today stays settled: the same thing brought again (a day-live copy is back
  // after the dog's trip outside) is only a thing brought.
  if (hasLeftForWork && k == worryItemAfterWork && k != ITEM_TYPE::NONE && !correctItemFoundAfterWork) {
    mood(kAfterWorkMood);
    int day = DayIndex();
    // Saturday has no thank-you line; he takes the item all the same.
    if (day >= 0 && static_cast<size_t>(day) < GrantLines::textCorrectItemAfterWork.size())
      Say(GrantLines::textCorrectItemAfterWork[static_cast<size_t>(day)], correctItemTime);
    correctItemTextIndex = day;
    dog->NPCTakesMouthItem();
    SetState(STATES::GOT_CORRECT_ITEM_AFTER_WORK);
    return;
  }
  if (hasLeftForWork) {
    if (kind < 0 || static_cast<size_t>(kind) >= GrantLines::anyItemText.size()) return;
    mood(kAnyItemMood);
    if (k == ITEM_TYPE::KNIFE) {
      Say(Line(GrantLines::knifeItemText, static_cast<size_t>(knifeTextIndex)), kLineTime);
      if (static_cast<size_t>(knifeTextIndex) + 1 < GrantLines::knifeItemText.size()) ++knifeTextIndex;
    } else {
      Say(GrantLines::anyItemText[static_cast<size_t>(kind)], kLineTime);
    }
    if (textBubble) textBubble->JustSound();
    return;
  }
  const auto& cantPlay = GrantLines::textResponseCantPlay;
  Say(cantPlay[static_cast<size_t>(cantPlayTextIndex) % cantPlay.size()], kLineTime);
  cantPlayTextIndex = static_cast<int>((static_cast<size_t>(cantPlayTextIndex) + 1) % cantPlay.size());
  if (textBubble) textBubble->JustSound();
}

// ---- walking ----------------------------------------------------------------------------------

void GrantNPC::GetNextPathNode() {
  if (frontDoorPathNode && IrisReadyOrGone())
    AimAt(NextNodeTowards(frontDoorPathNode->Position().XY()));
  else if (!timeForBed || !bedPathNode)
    AimAt(NextNodeWandering());
  else
    AimAt(NextNodeTowards(bedPathNode->Position().XY()));
}

void GrantNPC::GetNextNodeWalking() {
  SetState(STATES::WALKING);
  GetNextPathNode();
  BeginLeg();
  SetState(STATES::WALKING);
}

void GrantNPC::ResumeWalking() {
  SetState(STATES::WALKING);
  AimAtClosestNode();
  GetNextNodeWalking();
}

void GrantNPC::ArrivalDecision() {
  using A = PathNode::ATTR;
  const A role = targetNode ? targetNode->specialAttribute : A::NONE;
  if (role == A::FRONT_DOOR && !hasLeftForWork && IrisAtFrontDoor()) {
    SetState(STATES::FRONT_DOOR_WAIT);
  } else if (role == A::FRONT_DOOR && IrisGoneWithoutHim()) {
    SetState(STATES::FRONT_DOOR_LEAVE);  // she has gone ahead: he follows her out
  } else if (DayClock::NPC_LateForceLeaveTimeIris()) {
    SetState(STATES::GONE_TO_WORK);
  } else if ((role == A::BED || DayClock::NPC_MustSleepIris()) && (timeForBed || DayClock::NPC_MustSleepIris())) {
    SetState(STATES::BEDTIME_PREP);
  } else if (!targetNode || targetNode->stayTimeMin <= 0 || timeForBed || IrisReady() || IrisGoneWithoutHim()) {
    GetNextNodeWalking();
  } else {
    DrawStayTime();
    SetState(STATES::IDLE);
  }
}

void GrantNPC::StepToDoorSpot() {
  if (!frontDoorPathNode) return;
  Vec3 p = Object().Position();
  Vec2 to = (frontDoorPathNode->Position() + doorSpotOffset).XY() - p.XY();
  float d = to.Length();
  if (d <= kArriveRadius) {
    StandStill();
    return;
  }
  // Never past the spot, however long the frame.
  float step = std::min(d, walkSpeed * Time::Delta());
  moveVec = to.Normalized() * step;
  Object().SetPosition({p.x + moveVec.x, p.y + moveVec.y, p.z});
  SetWalkingFlag(true);
  if (animator) {
    animator->SetNumber("speedX", to.Normalized().x);
    animator->SetNumber("speedY", to.Normalized().y);
  }
}

void GrantNPC::DoorCount() {
  talkTimer += Time::Delta();
  if (!(talkTimer > talkTimeMax)) return;
  const int counts = static_cast<int>(GrantLines::textMustGoToWork.size());
  if (mustGoToWorkIndex >= counts) return;
  talkTimer = 0;
  ++mustGoToWorkIndex;
  if (mustGoToWorkIndex >= counts) SetState(STATES::FRONT_DOOR_GOODBYE);
}

// ---- what he reads of Iris --------------------------------------------------------------------

bool GrantNPC::IrisReady() const {
  auto& iris = IrisNPC::staticThis;
  return iris && iris->ReadyToLeaveForWork();
}

bool GrantNPC::IrisGoneWithoutHim() const {
  if (hasLeftForWork || DayClock::NPC_BackHomeFromWorkLoadCheck()) return false;
  auto& iris = IrisNPC::staticThis;
  return iris && (iris->hasLeftForWork || iris->GoneToWork());
}

bool GrantNPC::IrisReadyOrGone() const { return IrisReady() || IrisGoneWithoutHim(); }

bool GrantNPC::IrisAtFrontDoor() const {
  auto& iris = IrisNPC::staticThis;
  return iris && iris->StandingAtFrontDoor() && !iris->hasLeftForWork && !iris->GoneToWork();
}

bool GrantNPC::MustLeaveNow() const { return !hasLeftForWork && DayClock::NPC_LateForceLeaveTimeIris(); }

}  // namespace dw
