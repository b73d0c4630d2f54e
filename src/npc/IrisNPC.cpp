/*
 * Runs one character's day as a state machine: in bed, up, wandering, at the front door, away,
 * home again and back to bed, with side branches for gifts, training and the ending's walk to the
 * cave. FrameUpdate refreshes the worries, advances the state clock and lets StateWork decide;
 * SetState leaves the old state, resets that clock and enters the new one. Finished legs go
 * through Arrive, and bumps from the dog through CollisionEntered. hasLeftForWork splits morning
 * rules from evening rules, while the day's static progress outlives a single Iris until
 * StartNewDayProgress clears it.
 */
#include "npc/IrisNPC.h"

#include <array>

#include "dog/DelayedRemove.h"
#include "dog/DoorObj.h"
#include "dog/FlowerVase.h"
#include "dog/PickupObj.h"
#include "dog/PlayerDog.h"
#include "dog/SleepSpots.h"
#include "npc/GrantNPC.h"
#include "npc/IrisLines.h"
#include "npc/PathManager.h"
#include "npc/TextBubble.h"
#include "npc/ThoughtBubble.h"
#include "persistence/SaveSystem.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/Time.h"
#include "platform/TypeBuilder.h"
#include "platform/World.h"
#include "shell/HudGroupObj.h"
#include "shell/SceneNames.h"
#include "time/DayClock.h"
#include "time/EmotionHUDObj.h"

namespace dw {

namespace {

using Clip = HudGroupObj::AUDIO_CLIP_TYPE;
using Music = HudGroupObj::MUSIC_TYPE;

HudGroupObj* Hud() {
  auto& h = HudGroupObj::staticThis;
  return h ? h.Get() : nullptr;
}

DayClock* Clock() {
  HudGroupObj* h = Hud();
  return h && h->dayClock ? h->dayClock.Get() : nullptr;
}

void Play(Clip clip) {
  if (HudGroupObj* h = Hud()) h->PlaySound(clip, 1.0f);
}

void PlayMusic(Music music) {
  if (HudGroupObj* h = Hud()) h->PlayMusic(music);
}

void StopMusic() {
  if (HudGroupObj* h = Hud()) h->StopMusic();
}

bool InEndingScene() {
  return World::Exists() && World::Current().ActiveSceneName() == HudGroupObj::sceneNameNeighborhoodEnding;
}

bool IsFlowers(ITEM_TYPE k) { return k == ITEM_TYPE::FLOWERS1 || k == ITEM_TYPE::FLOWERS2 || k == ITEM_TYPE::FLOWERS3; }

}  // namespace

void IrisNPC::Describe(TypeBuilder<IrisNPC>& t) {
  DescribeWalking(t);
  DescribeHome(t);
  t.Field("cavePathNode", &IrisNPC::cavePathNode)
      .Field("flowersVase", &IrisNPC::flowersVase)
      .Field("whistleObj", &IrisNPC::whistleObj)
      .Field("delayedRemove", &IrisNPC::delayedRemove);
  DescribeBubblesAndWorries(t);
  t.Field("caveEndingWalk", &IrisNPC::caveEndingWalk);
}

// StartNewDayProgress leaves didBackyard and didNeighborhood alone, so those announcements are
// cleared here and not by a new day.
void IrisNPC::ResetStatics() {
  staticThis = {};
  closeRangeEmotionDist = 20;
  didBackyard = false;
  didNeighborhood = false;
  StartNewDayProgress();
}

// These are static because the settled worries, the paid homecoming and the bunch in the vase must
// outlast a scene reload; clearing them during the day would let the same item be paid for twice.
void IrisNPC::StartNewDayProgress() {
  correctItemFound = false;
  correctItemFoundAfterWork = false;
  greetedHomeToday = false;
  flowersToday = ITEM_TYPE::NONE;
}

// ---- lifecycle ------------------------------------------------------------------------------

void IrisNPC::Created() { staticThis = Object().Get<IrisNPC>(); }

void IrisNPC::Started() {
  Log::Write(Object().Name() + " Start ");
  TakePathManager();
  HideThought();
  if (textBubble) textBubble->Object().SetActive(false);
  timeForBed = false;
  timeForTraining = false;
  // The ending plays a Friday morning of its own: her late check and her thought of the day's
  // item start afresh, whatever the household settled in the house that day (no way leads back
  // from the ending to the house).
  if (caveEndingWalk) StartNewDayProgress();
  FollowDay();
  // The bunch she put in the vase earlier today is still there after the dog's trip outside.
  if (flowersVase && IsFlowers(flowersToday)) flowersVase->AddFlowers(flowersToday);
  startCalled = true;
}

void IrisNPC::DropReferences() {
  targetNode.Reset();
  pathManager.Reset();
  ClearVisitedNodes();
}

void IrisNPC::FrameUpdate() {
  // The worries are read before StateWork, so that a day changed by a restore takes effect in the
  // same frame.
  FollowDay();
  ApplyDepthRule();
  currentStateTime += Time::Delta();
  StateWork();
}

// ---- states ---------------------------------------------------------------------------------

void IrisNPC::SetState(STATES newState) {
  ChangeState(
      currentState, newState, [this](STATES oldState) { LeaveState(oldState); },
      [this](STATES state) { EnterState(state); });
}

void IrisNPC::LeaveState(STATES oldState) {
  LeaveHouseholdState(oldState);
  if (oldState == STATES::BEDTIME_SLEEPING) timeForTraining = false;
}

void IrisNPC::EnterState(STATES newState) {
  switch (newState) {
    case STATES::INIT: break;
    // Clears the marks of the day, both the fields of this Iris and the static ones; StateWork
    // moves on to SLEEPING at its next run. If hasLeftForWork stayed set, she would follow the
    // evening rules the next morning.
    case STATES::RESET_DAY:
      mustGoToWorkIndex = 0;
      hasLeftForWork = false;
      lateForWork = false;
      timeForBed = false;
      timeForTraining = false;
      doneTraining = false;
      StartNewDayProgress();
      FollowDay();
      break;
    case STATES::SLEEPING: FallAsleep(); break;
    case STATES::WAKE_UP:
      Play(Clip::IRIS_WAKEUP);
      // The night track from the evening before gives way to the day as soon as she is up.
      PlayMusic(Music::DAY_TIME);
      break;
    case STATES::IDLE:
    case STATES::GOT_FLOWERS:
    case STATES::TRAINING_PREP: StandStill(); break;
    case STATES::WALKING: SetWalkingFlag(true); break;
    case STATES::GOT_CORRECT_ITEM:
      ThoughtSettled();
      // This sends her towards the front door when the next node is chosen and keeps the thought
      // from coming back.
      correctItemFound = true;
      break;
    case STATES::PUT_FLOWERS_IN_VASE:
      if (flowersVase) {
        flowersVase->AddFlowers(lastItemType);
        Vec3 v = flowersVase->Object().Position();
        // She is put 4 units below the vase (a vase at y 5 puts her at y 1), away from her path,
        // which is why this state ends in ResumeWalking.
        Object().SetPosition({v.x, v.y - 4, v.z});
      }
      if (IsFlowers(lastItemType)) flowersToday = lastItemType;
      Say(IrisLines::flowersVaseText(), gotFlowersTime);
      StandStill();
      break;
    case STATES::FRONT_DOOR_WAIT:
      Play(Clip::FRONT_DOOR_OPEN);
      // Starting with a full timer makes the first count due on the next frame instead of after
      // talkTimeMax seconds.
      talkTimer = talkTimeMax;
      StandStill();
      break;
    case STATES::FRONT_DOOR_GOODBYE:
      if (DogIsCloseHappy()) AddMood(emotionGoodAdd);
      Say(IrisLines::NextWrapping(IrisLines::textGoodbye(), goodbyeIndex), 2);
      break;
    case STATES::FRONT_DOOR_LEAVE: StepOutOfDoor(); break;
    case STATES::GONE_TO_WORK: {
      PlayMusic(Music::DAY_TIME);
      GoAway(Vec3{-20, 0, 0});
      HideThought();
      // Leaving settles the morning worry even when the item was not brought.
      correctItemFound = true;
      lateForWork = false;
      if (auto& dog = PlayerDog::staticThis; dog && dog->currentState == PlayerDog::STATES::SLEEPING)
        if (DayClock* c = Clock()) c->DogSleepingTimeSet();
      break;
    }
    case STATES::BACK_HOME_HELLO:
      ComeHome(Vec3{});
      if (!InEndingScene())
        if (auto* line = IrisLines::At(IrisLines::textHelloBackHome(), DayIndex())) Say(*line, 2);
      ++helloBackHomeIndex;
      break;
    case STATES::BACK_HOME_CHECK_DOG:
      SetWalkingFlag(false);
      if (DogIsCloseHappy()) {
        // A second homecoming the same day (the dog went out and came back) is not paid again.
        if (!greetedHomeToday) AddMood(emotionGoodAdd);
        greetedHomeToday = true;
        Say(IrisLines::NextWrapping(IrisLines::textHelloGoodDog(), helloGoodDogIndex), 2);
      } else {
        Say(IrisLines::NextWrapping(IrisLines::textHelloNoDog(), helloNoDogIndex), 2);
      }
      break;
    case STATES::BEDTIME_PREP:
      PutOnPajamas();
      // Set here as well because Arrive can send her to bed at the must-sleep time without
      // CheckForBedtime having run; it keeps the evening thought from returning.
      correctItemFoundAfterWork = true;
      Say(IrisLines::NextWrapping(IrisLines::textTimeForBed(), timeForBedIndex), 2);
      break;
    case STATES::BEDTIME_SLEEPING: SleepTheNight(); break;
    case STATES::CAVE_PREP:
      StopMusic();
      StandStill();
      break;
    case STATES::BACKYARD_TEXT: Say(IrisLines::backyardText(), 2.5f); break;
    case STATES::NEIGHBORHOOD_TEXT: Say(IrisLines::neighorbhoodText(), 2.5f); break;
    case STATES::BACKYARD_TEXT2:
    case STATES::NEIGHBORHOOD_TEXT2: break;
    case STATES::GOT_CORRECT_ITEM_AFTER_WORK:
      ThoughtSettled();
      correctItemFoundAfterWork = true;
      break;
  }
}

void IrisNPC::StateWork() {
  const float t = currentStateTime;
  auto set = [this](STATES state) { SetState(state); };
  const std::array<TimedState<STATES>, 4> ownMoments{{
      // Back on the leg she was walking; only its timer starts again.
      {STATES::GOT_CORRECT_ITEM_AFTER_WORK, correctItemTime, STATES::WALKING},
      {STATES::GOT_FLOWERS, gotFlowersTime, STATES::PUT_FLOWERS_IN_VASE},
      {STATES::BACKYARD_TEXT, 3, STATES::BACKYARD_TEXT2},
      {STATES::NEIGHBORHOOD_TEXT, 3, STATES::NEIGHBORHOOD_TEXT2},
  }};
  // A state named by a timetable is finished for this frame. The second table is read only if the
  // first does not name the state, so a change made by one cannot trigger the other.
  if (FollowTimetable(kHouseholdMoments<STATES>, currentState, t, set) ||
      FollowTimetable(ownMoments, currentState, t, set))
    return;
  switch (currentState) {
    case STATES::INIT:
      // SLEEPING is entered in both cases; in the ending, going on to IDLE leaves it again, and
      // that clears the sleeping and pajamas flags through GetUp.
      SetState(STATES::SLEEPING);
      if (caveEndingWalk) {
        if (pathManager) targetNode = pathManager->GetClosestNode();
        SetState(STATES::IDLE);
      } else {
        PlaceAtBed();
      }
      break;
    case STATES::RESET_DAY: SetState(STATES::SLEEPING); break;
    case STATES::SLEEPING:
      if (RisesFromBed(DayClock::NPC_WakeUpTimeIris())) {
        if (DayClock* c = Clock()) c->RegularTimeSet();
        SetState(STATES::WAKE_UP);
        // RisesFromBed has just put her back on the bed, so the exit position must be set after
        // it.
        PlaceAtBedExit();
      }
      break;
    case STATES::WAKE_UP:
      if (t > 2) {
        int day = DayIndex();
        // Day indices 1 and 2 each bring one announcement. The did flags are static, so she does
        // not repeat it when the house is loaded again that day.
        if (day == 1 && !didBackyard) {
          didBackyard = true;
          SetState(STATES::BACKYARD_TEXT);
        } else if (day == 2 && !didNeighborhood) {
          didNeighborhood = true;
          SetState(STATES::NEIGHBORHOOD_TEXT);
        } else {
          ResumeWalking();
        }
      }
      break;
    case STATES::IDLE:
      CheckWorryThought();
      CheckForTrainingTime();
      CheckForBedtime();
      CheckForLate();
      // A check above may have changed the state and restarted the clock, so both are read afresh
      // here instead of using t.
      if (currentState == STATES::IDLE && currentStateTime > standingIdleTime) GetNextNodeWalking();
      break;
    case STATES::WALKING:
      CheckWorryThought();
      CheckWorryThoughtAfterWork();
      if (WalkStep(t)) Arrive();
      break;
    case STATES::GOT_CORRECT_ITEM:
      if (t > correctItemTime) {
        // The item can still arrive while she waits at the door late. She then returns to the
        // wait, with the counts made so far kept in mustGoToWorkIndex.
        if (StandingAtFrontDoor()) {
          SetState(STATES::FRONT_DOOR_WAIT);
        } else {
          Say(IrisLines::letsGoText(), 2);
          GetNextNodeWalking();
        }
      }
      break;
    case STATES::PUT_FLOWERS_IN_VASE:
      if (t > gotFlowersTime) ResumeWalking();
      break;
    case STATES::FRONT_DOOR_WAIT: DoorTalk(); break;
    case STATES::FRONT_DOOR_LEAVE:
      LeaveStep();
      if (t > 3) {
        Play(Clip::FRONT_DOOR_CLOSE);
        SetState(STATES::GONE_TO_WORK);
      }
      break;
    case STATES::GONE_TO_WORK:
      if (DayIndex() == DayClock::lastDay) break;  // Friday: the evening story takes over
      if (DayClock::NPC_BackHomeFromWork()) SetState(STATES::BACK_HOME_HELLO);
      break;
    case STATES::BEDTIME_SLEEPING: PlaceAtBed(); break;
    case STATES::TRAINING_PREP:
      if (t > 3) StartTrainingLevel();
      break;
    case STATES::CAVE_PREP: CaveCountdown(); break;
    case STATES::BACKYARD_TEXT2:
      if (t > 2) ResumeWalking();
      break;
    case STATES::NEIGHBORHOOD_TEXT2:
      if (t > 2) ResumeWalking();
      break;
    default: break;  // the timed moments above
  }
}

// Decides what a finished leg means, and the order of the tests is their priority. The cave comes
// first, then the door, so that reaching it with a reason to leave brings the door talk even past
// the forced leaving time. Bed follows, and what remains is another leg or a stay at the node.
void IrisNPC::Arrive() {
  using A = PathNode::ATTR;
  const A attr = targetNode ? targetNode->specialAttribute : A::NONE;
  if (attr == A::CAVE) {
    AddMood(emotionBadSubBig);
    if (caveWaitIndex < static_cast<int>(IrisLines::textCaveWait().size()))
      Say(IrisLines::textCaveWait()[static_cast<size_t>(caveWaitIndex)], 2);
    ++caveWaitIndex;
    SetState(STATES::CAVE_PREP);
    return;
  }
  if (attr == A::FRONT_DOOR && !hasLeftForWork && (correctItemFound || lateForWork)) {
    SetState(STATES::FRONT_DOOR_WAIT);
    return;
  }
  if (DayClock::NPC_LateForceLeaveTimeIris()) {
    SetState(STATES::GONE_TO_WORK);
    return;
  }
  // Past the must-sleep time any node will do, because BEDTIME_SLEEPING puts her on the bed by
  // itself; before it she must reach a BED node with timeForBed set.
  const bool mustSleep = DayClock::NPC_MustSleepIris();
  if ((attr == A::BED || mustSleep) && (timeForBed || mustSleep)) {
    SetState(STATES::BEDTIME_PREP);
    return;
  }
  // Stays are skipped while she has somewhere to be: bed, a late exit, or the door once the worry
  // is settled. After the day away, a settled morning worry no longer hurries her.
  if (!targetNode || targetNode->stayTimeMin <= 0 || timeForBed || lateForWork ||
      (correctItemFound && !hasLeftForWork)) {
    GetNextNodeWalking();
    return;
  }
  DrawStayTime();
  SetState(STATES::IDLE);
}

void IrisNPC::DoorTalk() {
  const int lines = static_cast<int>(IrisLines::textMustGoToWork().size());
  if (!DoorCountDue(lines)) return;
  Say(IrisLines::textMustGoToWork()[static_cast<size_t>(mustGoToWorkIndex)], 2);
  ++mustGoToWorkIndex;
  auto& grant = GrantNPC::staticThis;
  const bool grantWaiting = grant && grant->StandingAtFrontDoor();
  // With three lines and talkTimeMax at 4 she speaks at about 0, 4 and 8 seconds and leaves with
  // the third. If Grant already stands there, she leaves with the first.
  if (mustGoToWorkIndex >= lines || grantWaiting) {
    if (grant) grant->LeaveWithIris(correctItemFound);
    SetState(correctItemFound ? STATES::FRONT_DOOR_GOODBYE : STATES::FRONT_DOOR_LEAVE);
  }
}

void IrisNPC::CaveCountdown() {
  if (currentStateTime < 2) return;
  const int lines = static_cast<int>(IrisLines::textCaveWait().size());
  if (caveWaitIndex >= 0 && caveWaitIndex < lines)
    Say(IrisLines::textCaveWait()[static_cast<size_t>(caveWaitIndex)], 2);
  ++caveWaitIndex;
  if (caveWaitIndex <= lines)
    SetState(STATES::CAVE_PREP);
  else
    StartCaveLevel();
}

// ---- walking --------------------------------------------------------------------------------

void IrisNPC::GetNextPathNode() {
  auto towards = [this](const Ref<PathNode>& goal) {
    AimAt(goal ? NextNodeTowards(goal->Position().XY()) : NextNodeWandering());
  };
  // correctItemFound stays true through the evening, so the hasLeftForWork cases must be tested
  // before it, or she would walk back to the front door after coming home.
  if (caveEndingWalk) {
    Say(IrisLines::NextWrapping(IrisLines::textCavePrep(), cavePrepIndex), 1);
    towards(cavePathNode);
  } else if (hasLeftForWork && timeForBed) {
    towards(bedPathNode);
  } else if (hasLeftForWork) {
    AimAt(NextNodeWandering());
  } else if (correctItemFound || lateForWork) {
    towards(frontDoorPathNode);
  } else {
    AimAt(NextNodeWandering());
  }
}

void IrisNPC::GetNextNodeWalking() {
  WalkNextLeg([this] { SetState(STATES::WALKING); }, [this] { GetNextPathNode(); });
}

void IrisNPC::ResumeWalking() {
  ResumeWalkingFrom([this] { SetState(STATES::WALKING); }, [this] { GetNextPathNode(); });
}

// ---- reactions ------------------------------------------------------------------------------

void IrisNPC::CollisionEntered(const Contact& contact) {
  // The branches below run from the special to the general: moved up, the general evening branch
  // would swallow the flowers and the whistle. She takes the item only where NPCTakesMouthItem is
  // called; after the general reactions the dog keeps it.
  auto dog = DogBringing(contact);
  if (!dog || currentState == STATES::SLEEPING || caveEndingWalk) return;

  FollowDay();
  const ITEM_TYPE k = dog->pickupMouthObj->itemType;
  const int day = DayIndex();
  // A worry settled today stays settled: the same thing brought again (a day-live copy is back
  // after the dog's trip outside) is only a thing brought.
  if (hasLeftForWork && !timeForBed && k == worryItemAfterWork && !correctItemFoundAfterWork) {
    AddMoodForGift(DayRecord::WHO::IRIS, k, emotionGoodAdd);
    if (auto* line = IrisLines::At(IrisLines::textCorrectItemAfterWork(), day)) Say(*line, correctItemTime);
    correctItemTextIndex = day;
    dog->NPCTakesMouthItem();
    SetState(STATES::GOT_CORRECT_ITEM_AFTER_WORK);
  } else if (IsFlowers(k) && hasLeftForWork && !timeForTraining) {
    AddMoodForGift(DayRecord::WHO::IRIS, k, emotionGoodAdd);
    Say(IrisLines::getFlowersText(), gotFlowersTime);
    lastItemType = k;
    dog->NPCTakesMouthItem();
    SetState(STATES::GOT_FLOWERS);
  } else if (k == ITEM_TYPE::WHISTLE && hasLeftForWork && !timeForTraining) {
    AddMoodForGift(DayRecord::WHO::IRIS, k, emotionGoodAdd);
    Say(IrisLines::trainingText(), correctItemTime);
    timeForTraining = true;
    dog->NPCTakesMouthItem();
    SetState(STATES::TRAINING_PREP);
  } else if (hasLeftForWork || timeForTraining) {
    if (timeForBed || timeForTraining) return;
    const int kind = static_cast<int>(k);
    if (kind < 0 || kind >= static_cast<int>(IrisLines::anyItemText().size())) return;
    // The magazine has a list of its own, walked line by line and held on the last; other kinds
    // have one fixed line looked up by their value.
    if (k == ITEM_TYPE::MAGAZINE)
      Say(IrisLines::NextStopping(IrisLines::knifeItemText(), knifeTextIndex), 2);
    else
      Say(IrisLines::anyItemText()[static_cast<size_t>(kind)], 2);
    AddMoodForGift(DayRecord::WHO::IRIS, k, 1);
    if (textBubble) textBubble->JustSound();
  } else if (k == worryItem && !correctItemFound) {
    AddMoodForGift(DayRecord::WHO::IRIS, k, emotionGoodAdd);
    if (auto* line = IrisLines::At(IrisLines::textCorrectItem(), day)) Say(*line, correctItemTime);
    correctItemTextIndex = day;
    dog->NPCTakesMouthItem();
    SetState(STATES::GOT_CORRECT_ITEM);
  } else {
    // The one reaction here that costs mood: before she has left, whatever is not her open worry
    // is unwelcome, and that includes the worry item itself once the worry is settled.
    AddMoodForGift(DayRecord::WHO::IRIS, k, -emotionBadSub);
    Say(IrisLines::NextWrapping(IrisLines::textResponseCantPlay(), cantPlayTextIndex), 2);
  }
}

void IrisNPC::CheckWorryThought() {
  if (!DayClock::NPC_WorriedTimeIris() || correctItemFound || hasLeftForWork) return;
  // An active bubble is left alone: this runs on each frame of IDLE and WALKING, and ShowThought
  // would replay its sound.
  if (!thoughtBubble || thoughtBubble->Object().ActiveSelf()) return;
  // A day without a morning worry shows nothing (the empty bubble would hide itself and come
  // back with its sound every frame).
  if (worryItem == ITEM_TYPE::NONE) return;
  ShowThought(worryItem);
}

void IrisNPC::CheckWorryThoughtAfterWork() {
  // Day index 0 shows no evening worry, even if the list names one.
  if (DayIndex() < 1 || worryItemAfterWork == ITEM_TYPE::NONE) return;
  if (!DayClock::NPC_WorriedTimeIrisAfterWork() || correctItemFoundAfterWork) return;
  if (!thoughtBubble || thoughtBubble->Object().ActiveSelf()) return;
  ShowThought(worryItemAfterWork);
}

void IrisNPC::CheckForBedtime() {
  if (!BedtimeComes()) return;
  ClearVisitedNodes();
  correctItemFoundAfterWork = true;
  Say(IrisLines::NextWrapping(IrisLines::textTimeForBed(), timeForBedIndex), 3);
}

void IrisNPC::CheckForTrainingTime() {
  // Training starts by the clock on day index 0 alone, after she has been away. timeForTraining
  // stops a second start while it is pending, and doneTraining stops one after she is back.
  if (DayIndex() != 0 || !DayClock::NPC_TimeForTraining() || !hasLeftForWork || doneTraining || timeForTraining) return;
  timeForTraining = true;
  Say(IrisLines::trainingText(), 3);
  SetState(STATES::TRAINING_PREP);
}

void IrisNPC::CheckForLate() {
  // Setting lateForWork latches this check, so the mood is charged once. A settled worry exempts
  // her, since she is then already bound for the door.
  if (!DayClock::NPC_LateMustLeaveTimeIris() || hasLeftForWork || correctItemFound || lateForWork) return;
  PlayMusic(Music::GET_READY_FOR_WORK);
  lateForWork = true;
  AddMood(-emotionBadSubBig);
  // The counter moves on in the ending too, where the line is chosen but not spoken.
  const std::string& line = IrisLines::NextWrapping(IrisLines::textLateForWork(), lateForWorkIndex);
  if (!InEndingScene()) Say(line, 3);
}

bool IrisNPC::DogIsCloseHappy() const {
  auto& dog = PlayerDog::staticThis;
  if (!dog) return false;
  // Closeness alone counts, measured in x and y: with the limit at 20, a dog offset by 12 and 16
  // is exactly 20 away and does not qualify.
  return Vec2::Distance(dog->Object().Position().XY(), Object().Position().XY()) < closeRangeEmotionDist;
}

void IrisNPC::StartTrainingLevel() { LeaveForScene(SceneNames::tricksMinigame); }

void IrisNPC::StartCaveLevel() { LeaveForScene(SceneNames::tricksCave); }

void IrisNPC::LeaveForScene(const std::string& sceneName) {
  if (sceneRequested_) return;  // one request; the load replaces the scene before the next frame
  sceneRequested_ = true;
  StopMusic();
  // As a door does: what the dog has delivered here must still be delivered when it comes back.
  SaveSystem::SaveDataCurrentLevel();
  if (World::Exists()) World::Current().RequestLoad(sceneName);
}

// ---- operations the controller calls ----------------------------------------------------------

void IrisNPC::StartSleeping() {
  // Entering the state again would first leave it, which gets her up, clears timeForBed and
  // restarts the state clock.
  if (currentState != STATES::BEDTIME_SLEEPING) SetState(STATES::BEDTIME_SLEEPING);
}

void IrisNPC::ResetForNextDay() { SetState(STATES::RESET_DAY); }

void IrisNPC::SetAfterTraining() {
  if (frontDoorPathNode) Object().SetPosition(frontDoorPathNode->Position());
  if (pathManager) targetNode = pathManager->GetClosestNode();
  SetState(STATES::IDLE);
  timeForTraining = false;
  hasLeftForWork = true;
  // Without this, CheckForTrainingTime could start the training again the same evening, as
  // hasLeftForWork is now true.
  doneTraining = true;
  if (delayedRemove) delayedRemove->AddObj(whistleObj);
}

void IrisNPC::FinishLoadingFromNeighborhood() {
  // correctItemFound goes in by reference: the homecoming and bedtime cases settle it there, while
  // the away case settles it by entering GONE_TO_WORK.
  ResumeTheDay<STATES>([this](STATES state) { SetState(state); }, correctItemFound);
}

void IrisNPC::FinishLoadingFromNeighborhoodEnding() {
  PlayMusic(Music::DAY_TIME);
  SetAnimFlag("isSleeping", false);
  // With this set, the morning thought and the late check return at once. A walk to the cave is
  // unaffected, since GetNextPathNode tests caveEndingWalk first.
  hasLeftForWork = true;
  lateForWork = false;
  SetState(STATES::IDLE);
}

// ---- helpers ----------------------------------------------------------------------------------

void IrisNPC::FollowDay() {
  worryItem = WorryOfDay(worryList);
  worryItemAfterWork = WorryOfDay(worryListAfterWork);
}

}  // namespace dw
