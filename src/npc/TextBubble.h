// TextBubble: a character's speech bubble. It shows one line for a set time with the speaker's
// talking sound, then switches its own scene object off. The characters decide what is said.
// With a larger text size (TextScale) the whole bubble grows by it, picture, text and wrap width
// alike, so a line wraps as it does at the authored size and fits its bubble.
#pragma once
#include <string>
#include <utility>

#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Enum.h"
#include "platform/Ref.h"
#include "platform/Ui.h"

namespace dw {

class TextBubble : public Behaviour {
 public:
  DW_NESTED_ENUM(STATES, int, SHOW = 0, OFF = 1);

  Ref<TextLabel> textObj;  // the world-space label inside the bubble
  STATES currentState = STATES::SHOW;
  float currentStateTime = 0;  // seconds in the current state
  float showTime = 5;          // seconds the current line stays up
  bool IrisBubble = true;      // whose talking sound: Iris's (true) or Grant's

  static void Describe(TypeBuilder<TextBubble>& t);
  void FrameUpdate() override;

  // Shows newString for newShowTime seconds, replacing any line already up, with the talk sound.
  void SetText(const std::string& newString, float newShowTime);
  void JustSound();

 private:
  void SetState(STATES newState);
  void FollowTextSize();
  bool authoredKnown_ = false;
  Vec2 authoredScale_{1, 1};
  float authoredFont_ = 0, authoredWidth_ = 0;
};

}  // namespace dw
