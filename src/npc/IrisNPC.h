// IrisNPC: Iris, the grown-up of the household. She lives by the game clock: asleep in bed, up at
// 6:30, wandering the house, worrying about a mislaid belonging, out of the front door with Grant,
// away at work, home at 17:30, the evening (training, her evening worry), then bed. In the ending
// scene the same class walks to the cave and starts the rescue.
//
// One live Iris per scene that shows her (staticThis); a new scene brings a fresh one. What the day
// has already settled (items received, the homecoming greeting) is class-wide, so a trip to the
// neighbourhood and back neither repeats nor loses it; a new day clears it. The ending scene's
// Iris plays a day of her own and starts from nothing settled.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "dog/ItemType.h"
#include "npc/HouseholdMember.h"
#include "npc/PathNode.h"
#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Enum.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace dw {

class DelayedRemove;
class FlowerVase;

class IrisNPC : public HouseholdMember {
 public:
  DW_NESTED_ENUM(STATES, int, INIT = 0, RESET_DAY = 1, SLEEPING = 2, WAKE_UP = 3, IDLE = 4, WALKING = 5,
                 GOT_CORRECT_ITEM = 6, GOT_FLOWERS = 7, PUT_FLOWERS_IN_VASE = 8, FRONT_DOOR_WAIT = 9,
                 FRONT_DOOR_GOODBYE = 10, FRONT_DOOR_LEAVE = 11, GONE_TO_WORK = 12, BACK_HOME_HELLO = 13,
                 BACK_HOME_CHECK_DOG = 14, BEDTIME_PREP = 15, BEDTIME_SLEEPING = 16, TRAINING_PREP = 17, CAVE_PREP = 18,
                 BACKYARD_TEXT = 19, BACKYARD_TEXT2 = 20, NEIGHBORHOOD_TEXT = 21, NEIGHBORHOOD_TEXT2 = 22,
                 GOT_CORRECT_ITEM_AFTER_WORK = 23);

  // ---- scene wiring (bed, door, bubbles and worry lists are in HouseholdMember) ----
  Ref<PathNode> cavePathNode;
  Ref<FlowerVase> flowersVase;
  Ref<SceneObject> whistleObj;
  Ref<DelayedRemove> delayedRemove;  // may be none
  bool caveEndingWalk = false;       // this Iris plays the ending walk to the cave

  // ---- state ----
  STATES currentState = STATES::INIT;  // currentStateTime is in HouseholdMember
  // Today's worries, read from the lists for the day the clock shows now (see FollowDay).
  ITEM_TYPE worryItem = ITEM_TYPE::NONE;
  ITEM_TYPE worryItemAfterWork = ITEM_TYPE::NONE;
  ITEM_TYPE lastItemType = ITEM_TYPE::NONE;  // the flowers last received
  bool lateForWork = false;                  // the late reaction has happened and she has not yet left
  bool timeForTraining = false;
  bool doneTraining = false;

  // The day's settled events, kept across scene changes (see the file comment).
  static inline bool correctItemFound = false;             // the morning worry is settled
  static inline bool correctItemFoundAfterWork = false;    // the evening worry is settled
  static inline bool greetedHomeToday = false;             // the homecoming bonus has been paid
  static inline ITEM_TYPE flowersToday = ITEM_TYPE::NONE;  // the flowers she put in the vase today

  // ---- tuning ----
  static inline float closeRangeEmotionDist = 20;
  int emotionGoodAdd = 5;
  int emotionBadSub = 1;
  int emotionBadSubBig = 10;  // the late penalty, and the gain on reaching the cave
  float gotFlowersTime = 2;
  float correctItemTime = 3;

  // ---- line counters (a fresh Iris starts every list from its first line) ----
  int cantPlayTextIndex = 0;
  int knifeTextIndex = 0;
  int correctItemTextIndex = 0;
  int playTextIndex = 0;
  int lateForWorkIndex = 0;
  int goodbyeIndex = 0;
  int helloBackHomeIndex = 0;
  int helloGoodDogIndex = 0;
  int helloNoDogIndex = 0;
  int timeForBedIndex = 0;
  int cavePrepIndex = 0;
  int caveWaitIndex = 0;

  // The announcements are made once per run of the program.
  static inline bool didBackyard = false;
  static inline bool didNeighborhood = false;

  // The live Iris. Deliberately read without a presence test by the clock's speed rule and the
  // controller's sleep test: after her scene unloads they see the state she last had.
  static inline Ref<IrisNPC> staticThis;

  static void Describe(TypeBuilder<IrisNPC>& t);
  static void ResetStatics();
  // A new day: nothing of it is settled yet.
  static void StartNewDayProgress();

  void Created() override;
  void Started() override;
  void FrameUpdate() override;
  void CollisionEntered(const Contact& contact) override;
  void DropReferences() override;

  // ---- asked by the controller, the clock, the camera and Grant ----
  bool IsSleeping() const { return currentState == STATES::SLEEPING || currentState == STATES::BEDTIME_SLEEPING; }
  bool GoneToWork() const { return currentState == STATES::GONE_TO_WORK; }
  bool ReadyToLeaveForWork() const { return lateForWork || (correctItemFound && !hasLeftForWork); }
  bool StandingAtFrontDoor() const {
    return targetNode.IsSet() && targetNode->specialAttribute == PathNode::ATTR::FRONT_DOOR;
  }
  bool AtFlowerVase() const { return currentState == STATES::PUT_FLOWERS_IN_VASE; }
  bool CaveWait() const { return currentState == STATES::CAVE_PREP; }
  bool NeedsTraining() const { return currentState == STATES::TRAINING_PREP; }
  bool NeedsBackyard() const { return currentState == STATES::BACKYARD_TEXT; }
  bool NeedsBackyard2() const { return currentState == STATES::BACKYARD_TEXT2; }
  bool NeedsNeighborhood() const { return currentState == STATES::NEIGHBORHOOD_TEXT; }
  bool NeedsNeighborhood2() const { return currentState == STATES::NEIGHBORHOOD_TEXT2; }

  // ---- told by the controller ----
  void StartSleeping();
  void ResetForNextDay();
  void SetAfterTraining();
  void FinishLoadingFromNeighborhood();
  void FinishLoadingFromNeighborhoodEnding();

 private:
  void SetState(STATES newState);
  void LeaveState(STATES oldState);
  void EnterState(STATES newState);
  void StateWork();
  void Arrive();
  void DoorTalk();
  void CaveCountdown();

  // walking (the shared rules, with her choice of the next node)
  void GetNextPathNode();
  void GetNextNodeWalking();
  void ResumeWalking();

  // reactions, worries, checks
  void CheckWorryThought();
  void CheckWorryThoughtAfterWork();
  void CheckForBedtime();
  void CheckForTrainingTime();
  void CheckForLate();
  bool DogIsCloseHappy() const;
  void StartTrainingLevel();
  void StartCaveLevel();
  void LeaveForScene(const std::string& sceneName);

  // The worry items follow the day whenever it is set: a continue or a chosen day sets it in the
  // level restore, frames after she started, and a reaction must never judge by another day's.
  void FollowDay();

  bool sceneRequested_ = false;  // a training or rescue scene has been asked for
};

}  // namespace dw
