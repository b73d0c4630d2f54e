/*
 * Shows a line of speech for a set time, then hides its own object. SetText stores the line and
 * its duration and enters SHOW, which plays the talk sound and activates the object; FrameUpdate
 * counts the time and switches to OFF.
 */
#include "npc/TextBubble.h"

#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/TypeBuilder.h"
#include "shell/HudGroupObj.h"

namespace dw {

void TextBubble::Describe(TypeBuilder<TextBubble>& t) {
  t.Field("textObj", &TextBubble::textObj)
      .Field("showTime", &TextBubble::showTime)
      .Field("IrisBubble", &TextBubble::IrisBubble)
      .Op("JustSound", &TextBubble::JustSound);
}

void TextBubble::SetText(const std::string& newString, float newShowTime) {
  showTime = newShowTime;
  if (textObj) textObj->text = newString;
  // SetState zeroes the timer even when SHOW is already current, so a line that replaces another
  // gets its full showTime.
  SetState(STATES::SHOW);
}

void TextBubble::JustSound() {
  auto& hud = HudGroupObj::staticThis;
  if (!hud) return;  // a scene without the controller (a test scene) talks silently
  if (IrisBubble)
    hud->PlaySoundIrisTalk();
  else
    hud->PlaySoundGrantTalk();
}

void TextBubble::SetState(STATES newState) {
  currentState = newState;
  currentStateTime = 0;
  switch (newState) {
    case STATES::SHOW:
      JustSound();
      Object().SetActive(true);
      break;
    case STATES::OFF: Object().SetActive(false); break;
  }
}

void TextBubble::FrameUpdate() {
  currentStateTime += Time::Delta();
  if (currentState == STATES::SHOW && currentStateTime >= showTime) SetState(STATES::OFF);
}

}  // namespace dw
