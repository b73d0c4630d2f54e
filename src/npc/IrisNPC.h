// IrisNPC: the grown-up of the house. Stand-in with only what the controller calls until the
// character itself lands; keep the real class's declarations when the two meet.
#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace dw {

class IrisNPC : public Behaviour {
 public:
  enum class STATES {
    INIT, RESET_DAY, SLEEPING, WAKE_UP, IDLE, WALKING, GOT_CORRECT_ITEM, GOT_FLOWERS, PUT_FLOWERS_IN_VASE,
    FRONT_DOOR_WAIT, FRONT_DOOR_GOODBYE, FRONT_DOOR_LEAVE, GONE_TO_WORK, BACK_HOME_HELLO, BACK_HOME_CHECK_DOG,
    BEDTIME_PREP, BEDTIME_SLEEPING, TRAINING_PREP, CAVE_PREP, BACKYARD_TEXT, BACKYARD_TEXT2, NEIGHBORHOOD_TEXT,
    NEIGHBORHOOD_TEXT2, GOT_CORRECT_ITEM_AFTER_WORK
  };
  static inline Ref<IrisNPC> staticThis;
  STATES currentState = STATES::INIT;
  bool startCalled = false;

  void Started() override { startCalled = true; }
  bool IsSleeping() const { return currentState == STATES::SLEEPING || currentState == STATES::BEDTIME_SLEEPING; }
  void StartSleeping() {
    if (currentState != STATES::BEDTIME_SLEEPING) currentState = STATES::BEDTIME_SLEEPING;
  }
  void ResetForNextDay() { currentState = STATES::RESET_DAY; }
  bool StartCalled() const { return startCalled; }
  static void ResetStatics() { staticThis.Reset(); }
};

}  // namespace dw
