// EmotionHUDObj: the household mood meter (0..100), a HUD element of the controller.
// (Skeleton: the fields the save system needs.)
#pragma once
#include "platform/Behaviour.h"
#include "platform/TypeRegistry.h"

namespace dw {

class EmotionHUDObj : public Behaviour {
 public:
  static constexpr int startEmotion = 70;
  int emotionNumber = startEmotion;

  static void Describe(TypeBuilder<EmotionHUDObj>& t);
  // Every change goes through here; clamped to 0..100.
  void AddEmotion(int delta);
  // Back to the start value, redrawn.
  void GameReset();
  // Stand-in until the meter lands: redraw from emotionNumber.
  void FinishLoadData() {}
};

}  // namespace dw
