/*
 * Puts up a line of speech and takes it down when its time runs out. SetText starts a line through
 * SetState, which restarts the clock. FrameUpdate then counts up to showTime and switches the
 * object off.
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
  // Sized before SetState activates the object, so a hidden bubble comes up at the current scale.
  FollowTextSize();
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

void TextBubble::FollowTextSize() {
  // Captured once, before the first scaling; later sizes derive from these, so repeated calls do
  // not compound. A font of 20 at scale 1.5 stays 30 each frame instead of growing to 45.
  if (!authoredKnown_) {
    authoredKnown_ = true;
    authoredScale_ = Object().LocalScale();
    if (textObj) {
      authoredFont_ = textObj->fontSize;
      authoredWidth_ = textObj->worldWidth;
    }
  }
  const float s = TextScale::Get();
  Object().SetLocalScale({authoredScale_.x * s, authoredScale_.y * s});
  if (textObj) {
    textObj->fontSize = authoredFont_ * s;
    textObj->worldWidth = authoredWidth_ * s;
  }
}

void TextBubble::FrameUpdate() {
  FollowTextSize();  // the size may change mid-line (a test, a page told by another tab)
  currentStateTime += Time::Delta();
  if (currentState == STATES::SHOW && currentStateTime >= showTime) SetState(STATES::OFF);
}

}  // namespace dw
