// Iris, the grown-up of the household.
// (Skeleton: the state and the predicates that the controller, the clock and the camera read; her
// day schedule, reactions and dialogue come with the household's own work.)
#pragma once
#include "platform/Behaviour.h"
#include "platform/Enum.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace dw {

class FlowerVase;

class IrisNPC : public Behaviour {
 public:
  enum class STATES {
    INIT = 0,
    RESET_DAY = 1,
    SLEEPING = 2,
    WAKE_UP = 3,
    IDLE = 4,
    WALKING = 5,
    GOT_CORRECT_ITEM = 6,
    GOT_FLOWERS = 7,
    PUT_FLOWERS_IN_VASE = 8,
    FRONT_DOOR_WAIT = 9,
    FRONT_DOOR_GOODBYE = 10,
    FRONT_DOOR_LEAVE = 11,
    GONE_TO_WORK = 12,
    BACK_HOME_HELLO = 13,
    BACK_HOME_CHECK_DOG = 14,
    BEDTIME_PREP = 15,
    BEDTIME_SLEEPING = 16,
    TRAINING_PREP = 17,
    CAVE_PREP = 18,
    BACKYARD_TEXT = 19,
    BACKYARD_TEXT2 = 20,
    NEIGHBORHOOD_TEXT = 21,
    NEIGHBORHOOD_TEXT2 = 22,
    GOT_CORRECT_ITEM_AFTER_WORK = 23
  };

  // The live Iris. Deliberately read without a presence test by the clock's speed rule and the
  // controller's sleep test: after her scene unloads they see the state she last had.
  static inline Ref<IrisNPC> staticThis;

  STATES currentState = STATES::INIT;
  bool startCalled = false;
  bool lateForWork = false;
  bool correctItemFound = false;
  bool hasLeftForWork = false;
  Ref<FlowerVase> flowersVase;

  bool IsSleeping() const { return currentState == STATES::SLEEPING || currentState == STATES::BEDTIME_SLEEPING; }
  bool GoneToWork() const { return currentState == STATES::GONE_TO_WORK; }
  bool AtFlowerVase() const { return currentState == STATES::PUT_FLOWERS_IN_VASE; }
  bool CaveWait() const { return currentState == STATES::CAVE_PREP; }
  bool NeedsTraining() const { return currentState == STATES::TRAINING_PREP; }
  bool NeedsBackyard() const { return currentState == STATES::BACKYARD_TEXT; }
  bool NeedsBackyard2() const { return currentState == STATES::BACKYARD_TEXT2; }
  bool NeedsNeighborhood() const { return currentState == STATES::NEIGHBORHOOD_TEXT; }
  bool NeedsNeighborhood2() const { return currentState == STATES::NEIGHBORHOOD_TEXT2; }
  bool StartCalled() const { return startCalled; }
  bool ReadyToLeaveForWork() const { return lateForWork || (correctItemFound && !hasLeftForWork); }

  // Until the schedule lands these only record the state; its entry actions come with it.
  void StartSleeping() {
    if (currentState != STATES::BEDTIME_SLEEPING) currentState = STATES::BEDTIME_SLEEPING;
  }
  void ResetForNextDay() { currentState = STATES::RESET_DAY; }
  bool StandingAtFrontDoor() const { return false; }
  void SetAfterTraining() {}
  void FinishLoadingFromNeighborhood() {}
  void FinishLoadingFromNeighborhoodEnding() {}

  static void ResetStatics() { staticThis = {}; }
};

template <>
struct EnumNames<IrisNPC::STATES> {
  static constexpr std::pair<IrisNPC::STATES, const char*> entries[] = {
      {IrisNPC::STATES::INIT, "INIT"},
      {IrisNPC::STATES::RESET_DAY, "RESET_DAY"},
      {IrisNPC::STATES::SLEEPING, "SLEEPING"},
      {IrisNPC::STATES::WAKE_UP, "WAKE_UP"},
      {IrisNPC::STATES::IDLE, "IDLE"},
      {IrisNPC::STATES::WALKING, "WALKING"},
      {IrisNPC::STATES::GOT_CORRECT_ITEM, "GOT_CORRECT_ITEM"},
      {IrisNPC::STATES::GOT_FLOWERS, "GOT_FLOWERS"},
      {IrisNPC::STATES::PUT_FLOWERS_IN_VASE, "PUT_FLOWERS_IN_VASE"},
      {IrisNPC::STATES::FRONT_DOOR_WAIT, "FRONT_DOOR_WAIT"},
      {IrisNPC::STATES::FRONT_DOOR_GOODBYE, "FRONT_DOOR_GOODBYE"},
      {IrisNPC::STATES::FRONT_DOOR_LEAVE, "FRONT_DOOR_LEAVE"},
      {IrisNPC::STATES::GONE_TO_WORK, "GONE_TO_WORK"},
      {IrisNPC::STATES::BACK_HOME_HELLO, "BACK_HOME_HELLO"},
      {IrisNPC::STATES::BACK_HOME_CHECK_DOG, "BACK_HOME_CHECK_DOG"},
      {IrisNPC::STATES::BEDTIME_PREP, "BEDTIME_PREP"},
      {IrisNPC::STATES::BEDTIME_SLEEPING, "BEDTIME_SLEEPING"},
      {IrisNPC::STATES::TRAINING_PREP, "TRAINING_PREP"},
      {IrisNPC::STATES::CAVE_PREP, "CAVE_PREP"},
      {IrisNPC::STATES::BACKYARD_TEXT, "BACKYARD_TEXT"},
      {IrisNPC::STATES::BACKYARD_TEXT2, "BACKYARD_TEXT2"},
      {IrisNPC::STATES::NEIGHBORHOOD_TEXT, "NEIGHBORHOOD_TEXT"},
      {IrisNPC::STATES::NEIGHBORHOOD_TEXT2, "NEIGHBORHOOD_TEXT2"},
      {IrisNPC::STATES::GOT_CORRECT_ITEM_AFTER_WORK, "GOT_CORRECT_ITEM_AFTER_WORK"}};
};

}  // namespace dw
