/*
 * Shows one praise word for a limited time. TurnOn writes the word at goodIndex and restarts the
 * clock, frame updates count it up, and TurnOff hides the object and picks the next word.
 */
#include "tricks/GoodTextPanel.h"

#include "platform/SceneObject.h"
#include "platform/Strings.h"
#include "platform/Time.h"
#include "platform/TypeBuilder.h"
#include "platform/Ui.h"

namespace dw {

void GoodTextPanel::Describe(TypeBuilder<GoodTextPanel>& t) {
  t.Field("aliveTimeMax", &GoodTextPanel::aliveTimeMax)
      .Field("goodText", &GoodTextPanel::goodText)
      .Op("TurnOn", &GoodTextPanel::TurnOn)
      .Op("TurnOff", &GoodTextPanel::TurnOff);
}

void GoodTextPanel::TurnOn() {
  if (goodText && goodIndex >= 0 && goodIndex < static_cast<int>(Strings::List("trick.praise").size()))
    goodText->text = Strings::List("trick.praise")[static_cast<size_t>(goodIndex)];
  aliveTime = 0;
  Object().SetActive(true);
}

// Runs only while the panel is shown: a hidden object gets no frame updates.
void GoodTextPanel::FrameUpdate() {
  aliveTime += Time::Delta();
  if (aliveTime >= aliveTimeMax) TurnOff();
}

void GoodTextPanel::TurnOff() {
  goodIndex += 1;
  // With four words, closing at index 3 gives 4, which wraps to 0. An empty list also leaves 0.
  if (goodIndex >= static_cast<int>(Strings::List("trick.praise").size())) goodIndex = 0;
  Object().SetActive(false);
}

}  // namespace dw
