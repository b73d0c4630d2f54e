#include "time/EmotionHUDObj.h"

#include <algorithm>

namespace dw {

void EmotionHUDObj::Describe(TypeBuilder<EmotionHUDObj>&) {}

void EmotionHUDObj::AddEmotion(int delta) { emotionNumber = std::clamp(emotionNumber + delta, 0, 100); }

void EmotionHUDObj::GameReset() { emotionNumber = startEmotion; }

}  // namespace dw
