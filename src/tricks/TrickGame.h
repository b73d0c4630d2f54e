// TrickGame: the trick-training minigame. Stand-in with only what the controller and the pause
// menu call until the minigame lands; keep the real class's declarations when the two meet.
#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace dw {

class TrickGame : public Behaviour {
 public:
  static inline Ref<TrickGame> staticThis;
  bool canvasShown = true;  // stand-in only
  void PauseGame() { canvasShown = false; }
  void UnPauseGame() { canvasShown = true; }
  static void ResetStatics() { staticThis.Reset(); }
};

}  // namespace dw
