// Grant, the boy of the household.
// (Skeleton: the state and the predicates that the controller reads; his day schedule, reactions
// and dialogue come with the household's own work.)
#pragma once
#include "platform/Behaviour.h"
#include "platform/Enum.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace dw {

class GrantNPC : public Behaviour {
 public:
  enum class STATES {
    INIT = 0,
    RESET_DAY = 1,
    SLEEPING = 2,
    WAKE_UP = 3,
    IDLE = 4,
    WALKING = 5,
    GOT_CORRECT_ITEM = 6,
    FRONT_DOOR_WAIT = 7,
    FRONT_DOOR_GOODBYE = 8,
    FRONT_DOOR_LEAVE = 9,
    GONE_TO_WORK = 10,
    BACK_HOME_HELLO = 11,
    BACK_HOME_CHECK_DOG = 12,
    BEDTIME_PREP = 13,
    BEDTIME_SLEEPING = 14,
    GOT_CORRECT_ITEM_AFTER_WORK = 15
  };

  // The live Grant; the controller's sleep test reads the state the last one had.
  static inline Ref<GrantNPC> staticThis;

  STATES currentState = STATES::INIT;
  bool startCalled = false;
  bool hasLeftForWork = false;

  bool IsSleeping() const { return currentState == STATES::BEDTIME_SLEEPING; }
  bool GoneToWork() const { return currentState == STATES::GONE_TO_WORK; }
  bool StartCalled() const { return startCalled; }
  bool StandingAtFrontDoor() const {
    return currentState == STATES::FRONT_DOOR_WAIT || currentState == STATES::FRONT_DOOR_GOODBYE ||
           currentState == STATES::FRONT_DOOR_LEAVE;
  }

  // Until the schedule lands these only record the state; its entry actions come with it.
  void StartSleeping() {
    if (currentState != STATES::BEDTIME_SLEEPING) currentState = STATES::BEDTIME_SLEEPING;
  }
  void ResetForNextDay() { currentState = STATES::RESET_DAY; }
  // Called from Iris's door talk with her correctItemFound.
  void LeaveWithIris(bool fullGoodbye) { (void)fullGoodbye; currentState = STATES::FRONT_DOOR_LEAVE; }
  void SetAfterTraining() {}
  void FinishLoadingFromNeighborhood() {}

  static void ResetStatics() { staticThis = {}; }
};

template <>
struct EnumNames<GrantNPC::STATES> {
  static constexpr std::pair<GrantNPC::STATES, const char*> entries[] = {
      {GrantNPC::STATES::INIT, "INIT"},
      {GrantNPC::STATES::RESET_DAY, "RESET_DAY"},
      {GrantNPC::STATES::SLEEPING, "SLEEPING"},
      {GrantNPC::STATES::WAKE_UP, "WAKE_UP"},
      {GrantNPC::STATES::IDLE, "IDLE"},
      {GrantNPC::STATES::WALKING, "WALKING"},
      {GrantNPC::STATES::GOT_CORRECT_ITEM, "GOT_CORRECT_ITEM"},
      {GrantNPC::STATES::FRONT_DOOR_WAIT, "FRONT_DOOR_WAIT"},
      {GrantNPC::STATES::FRONT_DOOR_GOODBYE, "FRONT_DOOR_GOODBYE"},
      {GrantNPC::STATES::FRONT_DOOR_LEAVE, "FRONT_DOOR_LEAVE"},
      {GrantNPC::STATES::GONE_TO_WORK, "GONE_TO_WORK"},
      {GrantNPC::STATES::BACK_HOME_HELLO, "BACK_HOME_HELLO"},
      {GrantNPC::STATES::BACK_HOME_CHECK_DOG, "BACK_HOME_CHECK_DOG"},
      {GrantNPC::STATES::BEDTIME_PREP, "BEDTIME_PREP"},
      {GrantNPC::STATES::BEDTIME_SLEEPING, "BEDTIME_SLEEPING"},
      {GrantNPC::STATES::GOT_CORRECT_ITEM_AFTER_WORK, "GOT_CORRECT_ITEM_AFTER_WORK"}};
};

}  // namespace dw
