#include "menus/StoryPanel.h"

#include "platform/TypeBuilder.h"

namespace dw {

void StoryPanel::Describe(TypeBuilder<StoryPanel>& t) {
  t.Field("textBox", &StoryPanel::textBox).Field("panelTime", &StoryPanel::panelTime);
}

void StoryPanel::TurnOn() {
  Object().SetActive(true);
  // Fetched on each showing; a null result makes AnimEmpty true, and the timed sequencer then goes
  // by panelTime.
  animator = Object().Get<AnimationController>();
  if (textBox) textBox->SetActive(true);
}

void StoryPanel::TurnOff() {
  Object().SetActive(false);
  if (textBox) textBox->SetActive(false);
}

// False without an animator, so callers ask AnimEmpty first.
bool StoryPanel::AnimDone() const { return animator && animator->NormalizedTime() >= 0.95f; }

}  // namespace dw
