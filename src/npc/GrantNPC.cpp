/*
 * Runs Grant's day as a state machine. Each frame looks up his worry again, advances the state
 * timer and lets the timed moments change the state; if none does, the switch acts on the current
 * one. SetState passes each change to EnterState for the entry work, and each finished walking leg
 * ends in ArrivalDecision, which picks door, bed, a pause or another leg. hasLeftForWork splits
 * the day: before it he is bound for the door and answers any item with a refusal, after it gifts
 * count and the evening worry can show. Iris's progress is read through her static pointer.
 */
#include "npc/GrantNPC.h"

#include <algorithm>
#include <array>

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
constexpr float kLeaveWalkTime = 3;  // the walk out of the door
constexpr float kLineTime = 2;
// Settling his worry earns twice the mood of any other gift.
constexpr int kAfterWorkMood = 2;
constexpr int kAnyItemMood = 1;

HudGroupObj* Hud() { return HudGroupObj::staticThis ? HudGroupObj::staticThis.Get() : nullptr; }

void Play(Clip clip) {
  if (HudGroupObj* hud = Hud()) hud->PlaySound(clip, 1.0f);
}

// An index past the end gives the last line: with three lines, index 5 reads entry 2. The table
// must hold at least one line, as an empty one has no last entry.
const std::string& Line(const GrantLines::Table& table, size_t i) {
  return table[i < table.size() ? i : table.size() - 1];
}
}  // namespace

void GrantNPC::Describe(TypeBuilder<GrantNPC>& t) {
  DescribeWalking(t);
  DescribeHome(t);
  DescribeBubblesAndWorries(t);
  t.Field<float>("talkTimeMax", &GrantNPC::talkTimeMax).Field("correctItemTime", &GrantNPC::correctItemTime);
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
  auto set = [this](STATES state) { SetState(state); };
  // Back on the leg he was on when the dog came: same target, a fresh leg timer.
  const std::array<TimedState<STATES>, 1> ownMoments{
      {{STATES::GOT_CORRECT_ITEM_AFTER_WORK, correctItemTime, STATES::WALKING}}};
  // His own moments are tried only when the household ones report nothing. After a hit the frame
  // ends here, because t was copied before the change and the switch would judge the new state by
  // the old time.
  if (FollowTimetable(kHouseholdMoments<STATES>, currentState, t, set) ||
      FollowTimetable(ownMoments, currentState, t, set))
    return;
  switch (currentState) {
    case STATES::INIT:
      if (textBubble) textBubble->IrisBubble = false;
      SetState(STATES::SLEEPING);
      PlaceAtBed();
      break;
    case STATES::RESET_DAY: SetState(STATES::SLEEPING); break;
    case STATES::SLEEPING:
      if (RisesFromBed(DayClock::NPC_WakeUpTimeGrant())) {
        SetState(STATES::WAKE_UP);
        PlaceAtBedExit();
      }
      break;
    case STATES::WAKE_UP:
      if (t > kGetUpTime) ResumeWalking();
      break;
    case STATES::IDLE:
      CheckWorryThoughtAfterWork();
      CheckForBedtime();
      // The forced leaving time is tested before the pause, so a long standingIdleTime cannot hold
      // him in the house.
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
    case STATES::FRONT_DOOR_LEAVE:
      LeaveStep();
      if (t > kLeaveWalkTime) SetState(STATES::GONE_TO_WORK);
      break;
    case STATES::GONE_TO_WORK:
      // On the last day the return test is skipped and he stays gone. Without a HUD or clock the
      // day cannot be told, and he comes home by the hour as usual.
      if (HudGroupObj* hud = Hud(); hud && hud->dayClock && hud->dayClock->calenderDayNum == DayClock::lastDay) break;
      if (DayClock::NPC_BackHomeFromWork()) SetState(STATES::BACK_HOME_HELLO);
      break;
    case STATES::BEDTIME_SLEEPING: PlaceAtBed(); break;
    default: break;  // the timed moments above
  }
}

// ---- states -----------------------------------------------------------------------------------

void GrantNPC::SetState(STATES newState) {
  ChangeState(
      currentState, newState, [this](STATES oldState) { LeaveHouseholdState(oldState); },
      [this](STATES state) { EnterState(state); });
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
      // FollowDay sets worryItem to NONE every time, so he has no morning worry to settle and this
      // flag starts the day true. Only the evening flag, cleared just above, is left open.
      correctItemFound = true;
      FollowDay();
      break;
    case STATES::SLEEPING: FallAsleep(); break;
    case STATES::WAKE_UP: Play(Clip::IRIS_WAKEUP); break;
    case STATES::IDLE: StandStill(); break;
    case STATES::WALKING: SetWalkingFlag(true); break;
    case STATES::FRONT_DOOR_WAIT:
      talkTimer = talkTimeMax;  // the first count comes at once
      StandStill();
      break;
    case STATES::FRONT_DOOR_LEAVE: StepOutOfDoor(); break;
    case STATES::GONE_TO_WORK: GoAway(kAwayOffset); break;
    case STATES::BACK_HOME_HELLO: ComeHome(doorSpotOffset); break;
    case STATES::BACK_HOME_CHECK_DOG: SetWalkingFlag(false); break;
    case STATES::BEDTIME_PREP:
      PutOnPajamas();
      // Closes the evening worry for the night: with the flag true no thought bubble is raised and
      // no gift is matched against the worry.
      correctItemFoundAfterWork = true;
      break;
    case STATES::BEDTIME_SLEEPING: SleepTheNight(); break;
    case STATES::GOT_CORRECT_ITEM_AFTER_WORK:
      ThoughtSettled();
      correctItemFoundAfterWork = true;
      break;
  }
}

void GrantNPC::StartNewDayProgress() { correctItemFoundAfterWork = false; }

// Runs every frame, and again before a gift is judged, so the item compared is always a fresh
// lookup and never one kept from an earlier day.
void GrantNPC::FollowDay() {
  worryItem = ITEM_TYPE::NONE;
  worryItemAfterWork = WorryOfDay(worryListAfterWork);
}

// ---- operations for the controller and Iris -----------------------------------------------------

void GrantNPC::StartSleeping() {
  // The test keeps a repeated call from entering the state again and running SleepTheNight twice.
  if (currentState != STATES::BEDTIME_SLEEPING) SetState(STATES::BEDTIME_SLEEPING);
}

void GrantNPC::ResetForNextDay() { SetState(STATES::RESET_DAY); }

void GrantNPC::LeaveWithIris(bool fullGoodbye) {
  // Only a Grant waiting at the door can be taken along; in any other state the call does nothing.
  if (currentState != STATES::FRONT_DOOR_WAIT) return;
  SetState(fullGoodbye ? STATES::FRONT_DOOR_GOODBYE : STATES::FRONT_DOOR_LEAVE);
}

// Puts him straight into the after-work half of the day. With hasLeftForWork true, MustLeaveNow
// stays false and gifts follow the evening rules.
void GrantNPC::SetAfterTraining() {
  if (frontDoorPathNode) Object().SetPosition(frontDoorPathNode->Position() + doorSpotOffset);
  if (pathManager) targetNode = pathManager->GetClosestNode();
  SetState(STATES::IDLE);
  hasLeftForWork = true;
}

void GrantNPC::FinishLoadingFromNeighborhood() {
  ResumeTheDay<STATES>([this](STATES state) { SetState(state); }, correctItemFound);
}

// ---- worry and bedtime ------------------------------------------------------------------------

void GrantNPC::CheckWorryThoughtAfterWork() {
  if (!thoughtBubble) return;
  // Day index 0 has no evening worry, whatever the list holds. This runs on every idle frame, so
  // the later test for a bubble already showing keeps it from being raised again and again.
  if (DayIndex() < 1 || worryItemAfterWork == ITEM_TYPE::NONE) return;
  if (!DayClock::NPC_WorriedTimeGrantAfterWork() || correctItemFoundAfterWork) return;
  if (thoughtBubble->Object().ActiveSelf()) return;
  if (!World::Exists() || World::Current().ActiveSceneName() != HudGroupObj::sceneNameHouse) return;
  ShowThought(worryItemAfterWork);
}

void GrantNPC::CheckForBedtime() {
  if (BedtimeComes()) correctItemFoundAfterWork = true;
}

// ---- the dog bumps into him -------------------------------------------------------------------

void GrantNPC::CollisionEntered(const Contact& other) {
  auto dog = DogBringing(other);
  if (!dog) return;
  FollowDay();
  // Needs DogBringing to return only a dog with something in its mouth. The kind is copied here
  // because the item may be taken from the dog further down.
  const ITEM_TYPE k = dog->pickupMouthObj->itemType;
  const int kind = static_cast<int>(k);

  // After bedtime has come he reacts to nothing, not even the worry item.
  if (hasLeftForWork && timeForBed) return;
  // A worry settled today stays settled: the same thing brought again (a day-live copy is back
  // after the dog's trip outside) is only a thing brought.
  if (hasLeftForWork && k == worryItemAfterWork && k != ITEM_TYPE::NONE && !correctItemFoundAfterWork) {
    AddMoodForGift(DayRecord::WHO::GRANT, k, kAfterWorkMood);
    int day = DayIndex();
    // Saturday has no thank-you line; he takes the item all the same.
    if (day >= 0 && static_cast<size_t>(day) < GrantLines::textCorrectItemAfterWork().size())
      Say(GrantLines::textCorrectItemAfterWork()[static_cast<size_t>(day)], correctItemTime);
    correctItemTextIndex = day;
    // Of the branches here only this one takes the item; after any other gift it stays with the
    // dog.
    dog->NPCTakesMouthItem();
    SetState(STATES::GOT_CORRECT_ITEM_AFTER_WORK);
    return;
  }
  if (hasLeftForWork) {
    // The kind doubles as the row in the table, so a kind outside it earns neither a line nor
    // mood.
    if (kind < 0 || static_cast<size_t>(kind) >= GrantLines::anyItemText().size()) return;
    AddMoodForGift(DayRecord::WHO::GRANT, k, kAnyItemMood);
    if (k == ITEM_TYPE::KNIFE) {
      Say(Line(GrantLines::knifeItemText(), static_cast<size_t>(knifeTextIndex)), kLineTime);
      // With three lines the index goes 0, 1, 2 and then stays at 2, because 2 + 1 is no longer
      // below 3.
      if (static_cast<size_t>(knifeTextIndex) + 1 < GrantLines::knifeItemText().size()) ++knifeTextIndex;
    } else {
      Say(GrantLines::anyItemText()[static_cast<size_t>(kind)], kLineTime);
    }
    if (textBubble) textBubble->JustSound();
    return;
  }
  const auto& cantPlay = GrantLines::textResponseCantPlay();
  Say(cantPlay[static_cast<size_t>(cantPlayTextIndex) % cantPlay.size()], kLineTime);
  // Wraps round: with three lines, index 2 is followed by (2 + 1) % 3 = 0. The table must not be
  // empty, as its size is the divisor.
  cantPlayTextIndex = static_cast<int>((static_cast<size_t>(cantPlayTextIndex) + 1) % cantPlay.size());
  if (textBubble) textBubble->JustSound();
}

// ---- walking ----------------------------------------------------------------------------------

void GrantNPC::GetNextPathNode() {
  // The front door comes before bed, and bed before wandering. A missing door or bed node drops
  // that aim, so he wanders rather than stops.
  if (frontDoorPathNode && IrisReadyOrGone())
    AimAt(NextNodeTowards(frontDoorPathNode->Position().XY()));
  else if (!timeForBed || !bedPathNode)
    AimAt(NextNodeWandering());
  else
    AimAt(NextNodeTowards(bedPathNode->Position().XY()));
}

void GrantNPC::GetNextNodeWalking() {
  WalkNextLeg([this] { SetState(STATES::WALKING); }, [this] { GetNextPathNode(); });
}

void GrantNPC::ResumeWalking() {
  ResumeWalkingFrom([this] { SetState(STATES::WALKING); }, [this] { GetNextPathNode(); });
}

// The order of the branches is their priority: waiting with Iris, following her, the forced leave,
// bed, and only then walking on or pausing. A missing target node counts as role NONE, which rules
// out the door branches and ends in another leg unless a deadline applies.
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
    // The condition comes down to two cases: he must sleep now, wherever he stands, or he has
    // reached the bed node with timeForBed set. Reaching the bed earlier is a stop like any other.
    SetState(STATES::BEDTIME_PREP);
  } else if (!targetNode || targetNode->stayTimeMin <= 0 || timeForBed || IrisReady() || IrisGoneWithoutHim()) {
    // A node whose stayTimeMin is 0 or less is only passed through. Bedtime, or Iris being ready
    // or gone, cancels the pause at the others too.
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
  // At walkSpeed 2 a frame of 0.1 s allows 0.2; from 0.15 away the step is cut to 0.15 and ends on
  // the spot. The animator gets the unit direction instead, so its values do not vary with the
  // frame length.
  moveVec = to.Normalized() * step;
  Object().SetPosition({p.x + moveVec.x, p.y + moveVec.y, p.z});
  SetWalkingFlag(true);
  if (animator) {
    animator->SetNumber("speedX", to.Normalized().x);
    animator->SetNumber("speedY", to.Normalized().y);
  }
}

// The table serves only for its length here. With three entries the index goes from 0 to 3, and
// the third count due starts the goodbye; RESET_DAY sets it back to 0.
void GrantNPC::DoorCount() {
  const int counts = static_cast<int>(GrantLines::textMustGoToWork().size());
  if (!DoorCountDue(counts)) return;
  ++mustGoToWorkIndex;
  if (mustGoToWorkIndex >= counts) SetState(STATES::FRONT_DOOR_GOODBYE);
}

// ---- what he reads of Iris --------------------------------------------------------------------

bool GrantNPC::IrisReady() const {
  auto& iris = IrisNPC::staticThis;
  return iris && iris->ReadyToLeaveForWork();
}

bool GrantNPC::IrisGoneWithoutHim() const {
  // Once he has left himself, or the back-home check holds, she cannot have gone without him,
  // whatever her own flags say.
  if (hasLeftForWork || DayClock::NPC_BackHomeFromWorkLoadCheck()) return false;
  auto& iris = IrisNPC::staticThis;
  return iris && (iris->hasLeftForWork || iris->GoneToWork());
}

bool GrantNPC::IrisReadyOrGone() const { return IrisReady() || IrisGoneWithoutHim(); }

// False when there is no Iris, so he never starts a wait at the door that depends on her.
bool GrantNPC::IrisAtFrontDoor() const {
  auto& iris = IrisNPC::staticThis;
  return iris && iris->StandingAtFrontDoor() && !iris->hasLeftForWork && !iris->GoneToWork();
}

// IDLE and WALKING also serve the evening, so the flag limits the forced leave to the time before
// he has gone.
bool GrantNPC::MustLeaveNow() const { return !hasLeftForWork && DayClock::NPC_LateForceLeaveTimeIris(); }

}  // namespace dw
