// EmotionHUDObj: the household mood meter (0..100), a HUD element of the controller (reached as
// HudGroupObj::staticThis->emotionObj). It shows the level as a number, one of seven mood icons
// and the bar of the level's range, filled by how far the level lies within that range.
// The controller decides when the meter is visible; the meter never hides its own object.
#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Enum.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace dw {

class TextLabel;
class FillImage;
class MoodChangeFloat;

class EmotionHUDObj : public Behaviour {
 public:
  // The ranges of the level, in order; range i covers (emotionLimits[i], emotionLimits[i+1]].
  DW_NESTED_ENUM(EMOTION_TYPES, int, VERY_SAD = 0, SAD, SORT_OF_SAD, NEUTRAL, SORT_OF_HAPPY, HAPPY, VERY_HAPPY);

  static constexpr int startEmotion = 70;

  Ref<TextLabel> emotionNumText;
  std::vector<Ref<FillImage>> emotionBarList;     // one bar per range, range order
  std::vector<Ref<SceneObject>> emotionIconList;  // taken from emotionIconGroup's children at start
  Ref<SceneObject> emotionIconGroup;              // its children are the icons, range order
  static inline int defaultStart = startEmotion;  // level of a new game
  int emotionNumber = startEmotion;               // always 0..100
  std::vector<int> emotionLimits{0, 10, 20, 40, 60, 80, 90, 100};
  Ref<MoodChangeFloat> changeFloat;  // optional: shows each change AddEmotion makes

  static void Describe(TypeBuilder<EmotionHUDObj>& t);
  static void ResetStatics() { defaultStart = startEmotion; }

  void Started() override;

  // Every change goes through here; clamped to 0..100, then redrawn. What changed after the
  // clamp is shown rising from the meter (nothing at 100 when the household is pleased again).
  void AddEmotion(int addAmount);
  void SetEmotion(int newAmount);
  // Back to the start value, redrawn.
  void GameReset();
  // Redraws after a save file set emotionNumber.
  void FinishLoadData();

  // The range the level falls in (level 0 counts as the first range).
  EMOTION_TYPES CurrentRange() const;

 private:
  void Redraw();
};

}  // namespace dw
