// GrantNPC: Grant, the boy of the household. His day follows Iris's: he gets up at 6:45, wanders,
// goes to the front door once she is ready to leave, waits there until she takes him along, is
// away at school, comes home at 17:30, wanders in the evening with a worry of his own and goes to
// bed. He speaks only when the dog brings him something (GrantLines.h holds what he says).
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "dog/ItemType.h"
#include "npc/HouseholdMember.h"
#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Enum.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace dw {

class PathNode;

class GrantNPC : public HouseholdMember {
 public:
  DW_NESTED_ENUM(STATES, int, INIT = 0, RESET_DAY = 1, SLEEPING = 2, WAKE_UP = 3, IDLE = 4, WALKING = 5,
                 GOT_CORRECT_ITEM = 6,  // nothing leads here: he has no morning worry
                 FRONT_DOOR_WAIT = 7, FRONT_DOOR_GOODBYE = 8, FRONT_DOOR_LEAVE = 9, GONE_TO_WORK = 10,
                 BACK_HOME_HELLO = 11, BACK_HOME_CHECK_DOG = 12, BEDTIME_PREP = 13, BEDTIME_SLEEPING = 14,
                 GOT_CORRECT_ITEM_AFTER_WORK = 15);

  // Where he stands at the front door, from its node: beside Iris and nearer the viewer, since she
  // stands on the node itself and would hide him, and low enough that her speech bubble, which
  // sits beside her head, clears his.
  static constexpr Vec3 doorSpotOffset{1.4f, -1.1f, 0};

  // The scene wiring and the walking fields live in HouseholdMember and NpcWalker; his
  // frontDoorPathNode must be set (the door and the away spot are measured from it), and his
  // worryList is kept for the scenes only: he has no morning worry.

  // ---- state ----
  STATES currentState = STATES::INIT;  // currentStateTime is in HouseholdMember
  // Today's worries, read from the list for the day the clock shows now (see FollowDay).
  ITEM_TYPE worryItem = ITEM_TYPE::NONE;  // stays NONE
  ITEM_TYPE worryItemAfterWork = ITEM_TYPE::NONE;
  static inline float closeRangeEmotionDist = 20;
  float correctItemTime = 3;
  int cantPlayTextIndex = 0;
  int knifeTextIndex = 0;
  int correctItemTextIndex = 0;  // the day index of the last evening item; kept for inspection
  int playTextIndex = 0;
  int mustGoToWorkBadIndex = 0;
  int goodbyeIndex = 0, helloBackHomeIndex = 0, helloGoodDogIndex = 0, helloNoDogIndex = 0, timeForBedIndex = 0;
  bool correctItemFound = true;  // no morning worry to settle
  // What his day has settled, kept across scene changes as Iris's is: a fresh Grant in a reloaded
  // house neither worries again about nor pays again for the item he was given; a new day clears it.
  static inline bool correctItemFoundAfterWork = false;  // the evening worry is settled

  // The live Grant; the controller's sleep test reads the state the last one had.
  static inline Ref<GrantNPC> staticThis;

  static void Describe(TypeBuilder<GrantNPC>& t);
  static void ResetStatics() {
    staticThis = {};
    closeRangeEmotionDist = 20;
    StartNewDayProgress();
  }
  // A new day: nothing of it is settled yet.
  static void StartNewDayProgress();

  void Created() override;
  void Started() override;
  void FrameUpdate() override;
  void CollisionEntered(const Contact& other) override;
  void TriggerEntered(const Contact&) override {}

  // ---- asked by the controller and by Iris ----
  // Only the night's sleep counts: the morning lie-in is not the end of the day.
  bool IsSleeping() const { return currentState == STATES::BEDTIME_SLEEPING; }
  bool GoneToWork() const { return currentState == STATES::GONE_TO_WORK; }
  bool StandingAtFrontDoor() const {
    return currentState == STATES::FRONT_DOOR_WAIT || currentState == STATES::FRONT_DOOR_GOODBYE ||
           currentState == STATES::FRONT_DOOR_LEAVE;
  }
  void StartSleeping();
  void ResetForNextDay();
  // Iris's door talk: a full goodbye (her item was found) or straight out of the door. Only a
  // waiting Grant goes along.
  void LeaveWithIris(bool fullGoodbye);
  void SetAfterTraining();
  void FinishLoadingFromNeighborhood();

  void CheckWorryThought() {}  // no morning worry
  void CheckWorryThoughtAfterWork();
  void CheckForBedtime();

 private:
  void SetState(STATES newState);
  void EnterState(STATES newState);
  // The worry item follows the day whenever it is set (a continue or a chosen day sets it in the
  // level restore, frames after he started).
  void FollowDay();

  // walking, with his rules for choosing the next node and for what a finished leg means
  void GetNextPathNode();
  void GetNextNodeWalking();
  void ResumeWalking();
  void ArrivalDecision();
  void StepToDoorSpot();
  void DoorCount();
  // Tested on every frame he stands or walks, not only when a leg ends: from 10:00 the clock
  // runs a step per frame while Iris is away, and a test made only at the end of a leg would
  // miss the two hours in which he still has to go.
  bool MustLeaveNow() const;
  bool IrisReady() const;
  // Iris left for work this morning and he is still at home: he makes his own way out.
  bool IrisGoneWithoutHim() const;
  bool IrisReadyOrGone() const;
  // Iris's own door test, but false once she has left: her target stays on the door after she
  // has gone, and he would otherwise wait for someone who is no longer there.
  bool IrisAtFrontDoor() const;
};

}  // namespace dw
