#include "npc/TextBubble.h"

#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "shell/HudGroupObj.h"

namespace dw {

namespace {
// The controller's talk pickers arrive with the audio director; until it has them, bubbles are
// silent rather than unbuildable.
template <class Hud>
void PlayTalk(Hud& hud, bool iris) {
  if constexpr (requires { hud.PlaySoundIrisTalk(); hud.PlaySoundGrantTalk(); }) {
    if (iris)
      hud.PlaySoundIrisTalk();
    else
      hud.PlaySoundGrantTalk();
  } else {
    (void)hud;
    (void)iris;
  }
}
}  // namespace

void TextBubble::Describe(TypeBuilder<TextBubble>& t) {
  t.Field("textObj", &TextBubble::textObj)
      .Field("showTime", &TextBubble::showTime)
      .Field("IrisBubble", &TextBubble::IrisBubble)
      .Op("JustSound", &TextBubble::JustSound);
}

void TextBubble::SetText(const std::string& newString, float newShowTime) {
  showTime = newShowTime;
  if (textObj) textObj->text = newString;
  SetState(STATES::SHOW);
}

void TextBubble::JustSound() {
  if (auto& hud = HudGroupObj::staticThis) PlayTalk(*hud, IrisBubble);
}

void TextBubble::SetState(STATES newState) {
  currentState = newState;
  currentStateTime = 0;
  switch (newState) {
    case STATES::SHOW:
      JustSound();
      Object().SetActive(true);
      break;
    case STATES::OFF:
      Object().SetActive(false);
      break;
  }
}

void TextBubble::FrameUpdate() {
  currentStateTime += Time::Delta();
  if (currentState == STATES::SHOW && currentStateTime >= showTime) SetState(STATES::OFF);
}

}  // namespace dw
