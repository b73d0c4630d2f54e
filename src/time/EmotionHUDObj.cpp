/*
 * Keeps the household's mood level and derives the whole display from it. AddEmotion, SetEmotion,
 * GameReset and FinishLoadData each store the level first and then call Redraw, which asks
 * CurrentRange for the bar and icon to show. Started has to collect the icons before Redraw can
 * switch them. AddEmotion alone also reports its change to changeFloat, so setting, loading or
 * resetting the level raises no pop-up.
 */
#include "time/EmotionHUDObj.h"

#include <algorithm>
#include <string>

#include "platform/TypeBuilder.h"
#include "platform/Ui.h"
#include "time/MoodChangeFloat.h"

namespace dw {

namespace {
int Clamp(int v) { return std::clamp(v, 0, 100); }
}  // namespace

void EmotionHUDObj::Describe(TypeBuilder<EmotionHUDObj>& t) {
  t.Field("emotionNumText", &EmotionHUDObj::emotionNumText)
      .Field("emotionBarList", &EmotionHUDObj::emotionBarList)
      .Field("emotionIconGroup", &EmotionHUDObj::emotionIconGroup)
      .Field("emotionNumber", &EmotionHUDObj::emotionNumber, {0, 100})
      .Field("emotionLimits", &EmotionHUDObj::emotionLimits, {0, 100})
      .Field("changeFloat", &EmotionHUDObj::changeFloat)
      .Op("AddEmotion", &EmotionHUDObj::AddEmotion)
      .Op("SetEmotion", &EmotionHUDObj::SetEmotion)
      .Op("GameReset", &EmotionHUDObj::GameReset)
      .Op("FinishLoadData", &EmotionHUDObj::FinishLoadData);
}

void EmotionHUDObj::Started() {
  // Emptied first so that a second start cannot append the same icons again and push them out of
  // step with the ranges.
  emotionIconList.clear();
  if (emotionIconGroup) {
    for (size_t i = 0; i < emotionIconGroup->ChildCount(); ++i) {
      Ref<SceneObject> icon = emotionIconGroup->Child(i);
      // An empty child still takes its slot, because an icon's position in the list is its range
      // number.
      emotionIconList.push_back(icon);
      if (icon) icon->SetActive(false);
    }
  }
  Redraw();
}

void EmotionHUDObj::AddEmotion(int addAmount) {
  int before = emotionNumber;
  emotionNumber = Clamp(emotionNumber + addAmount);
  Redraw();
  // Passes on what the clamp left: at 98, adding 5 stores 100 and shows 2.
  if (changeFloat) changeFloat->Show(emotionNumber - before);
}

void EmotionHUDObj::SetEmotion(int newAmount) {
  emotionNumber = Clamp(newAmount);
  Redraw();
}

void EmotionHUDObj::GameReset() {
  emotionNumber = defaultStart;
  Redraw();
}

void EmotionHUDObj::FinishLoadData() {
  // The level came from a save file, which may hold anything.
  emotionNumber = Clamp(emotionNumber);
  Redraw();
}

EmotionHUDObj::EMOTION_TYPES EmotionHUDObj::CurrentRange() const {
  // With the default limits a level of 70 or 80 stops at i = 4 (SORT_OF_HAPPY), and 81 moves on to
  // i = 5. Writing i + 1 < size, not i < size - 1, keeps an empty list from wrapping around.
  for (size_t i = 0; i + 1 < emotionLimits.size(); ++i)
    if (emotionLimits[i] < emotionNumber && emotionNumber <= emotionLimits[i + 1]) return static_cast<EMOTION_TYPES>(i);
  return EMOTION_TYPES::VERY_SAD;
}

void EmotionHUDObj::Redraw() {
  const size_t range = static_cast<size_t>(CurrentRange());
  float fill = 0;  // level 0 lies in no range: it shows the first bar empty
  // The range is tested again because CurrentRange returns VERY_SAD both for a match and for no
  // match. Passing the test also proves the upper limit is above the lower, so the division is
  // never by zero. At 70 the fill is (70 - 60) / (80 - 60) = 0.5.
  if (range + 1 < emotionLimits.size() && emotionLimits[range] < emotionNumber &&
      emotionNumber <= emotionLimits[range + 1])
    fill = static_cast<float>(emotionNumber - emotionLimits[range]) /
           static_cast<float>(emotionLimits[range + 1] - emotionLimits[range]);
  if (range < emotionBarList.size() && emotionBarList[range]) emotionBarList[range]->fillAmount = fill;

  for (size_t j = 0; j < emotionIconList.size(); ++j) {
    if (emotionIconList[j]) emotionIconList[j]->SetActive(false);
    if (j < emotionBarList.size() && emotionBarList[j]) emotionBarList[j]->Object().SetActive(false);
  }
  if (range < emotionIconList.size() && emotionIconList[range]) emotionIconList[range]->SetActive(true);
  if (range < emotionBarList.size() && emotionBarList[range]) emotionBarList[range]->Object().SetActive(true);

  if (emotionNumText) emotionNumText->text = std::to_string(emotionNumber);
}

}  // namespace dw
