// PlayerDog: the dog the player guides. Stand-in with only what the controller calls until the
// dog itself lands; keep the real class's declarations when the two meet.
#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace dw {

class PlayerDog : public Behaviour {
 public:
  enum class STATES { IDLE, JUST_DROPPED, WALKING, SLEEPING_STARTED, SLEEPING, BARK };
  static inline Ref<PlayerDog> staticThis;
  STATES currentState = STATES::IDLE;

  bool IsSleeping() const { return currentState == STATES::SLEEPING; }
  void StartSleeping() {
    if (currentState != STATES::SLEEPING) currentState = STATES::SLEEPING;
  }
  static void ResetStatics() { staticThis.Reset(); }
};

}  // namespace dw
