// GrantNPC: the boy of the house. Stand-in with only what the controller calls until the
// character itself lands; keep the real class's declarations when the two meet.
#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace dw {

class GrantNPC : public Behaviour {
 public:
  enum class STATES {
    INIT, RESET_DAY, SLEEPING, WAKE_UP, IDLE, WALKING, GOT_CORRECT_ITEM, FRONT_DOOR_WAIT, FRONT_DOOR_GOODBYE,
    FRONT_DOOR_LEAVE, GONE_TO_WORK, BACK_HOME_HELLO, BACK_HOME_CHECK_DOG, BEDTIME_PREP, BEDTIME_SLEEPING,
    GOT_CORRECT_ITEM_AFTER_WORK
  };
  static inline Ref<GrantNPC> staticThis;
  STATES currentState = STATES::INIT;
  bool startCalled = false;

  void Started() override { startCalled = true; }
  bool IsSleeping() const { return currentState == STATES::BEDTIME_SLEEPING; }
  void StartSleeping() {
    if (currentState != STATES::BEDTIME_SLEEPING) currentState = STATES::BEDTIME_SLEEPING;
  }
  void ResetForNextDay() { currentState = STATES::RESET_DAY; }
  bool StartCalled() const { return startCalled; }
  static void ResetStatics() { staticThis.Reset(); }
};

}  // namespace dw
