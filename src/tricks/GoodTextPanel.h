// GoodTextPanel: the short praise pop-up after each right answer. Its word moves on only when the
// pop-up closes, so a quick second answer shows the same word again for a fresh second.
#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Ref.h"

namespace dw {

class TextLabel;

class GoodTextPanel : public Behaviour {
 public:
  float aliveTime = 0;        // seconds shown so far
  float aliveTimeMax = 1.0f;  // seconds the pop-up stays
  Ref<TextLabel> goodText;
  int goodIndex = 0;

  static void Describe(TypeBuilder<GoodTextPanel>& t);
  void FrameUpdate() override;

  void TurnOn();
  void TurnOff();
};

}  // namespace dw
