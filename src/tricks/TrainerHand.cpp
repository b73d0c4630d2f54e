/*
 * Runs a small state machine that paces one group of tricks. StartTricks stores the group and
 * enters WAIT; frame updates then alternate between WAIT and PLAY until the index leaves the list,
 * which ends in END. TrickGame polls for that end through TricksAreDone and compares each button
 * press with currentTrick, so that field is the link between the two classes.
 */
#include "tricks/TrainerHand.h"

#include "platform/Animation.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/TypeBuilder.h"
#include "shell/HudGroupObj.h"
#include "time/EmotionHUDObj.h"
#include "tricks/TrickGroup.h"

namespace dw {

void TrainerHand::Describe(TypeBuilder<TrainerHand>& t) { t.Field("currentTrick", &TrainerHand::currentTrick); }

void TrainerHand::Started() { animator = Object().Get<AnimationController>(); }

void TrainerHand::StartTricks(Ref<TrickGroup> newTricks) {
  trickGroup = std::move(newTricks);
  trickIndex = 0;
  SetState(STATES::WAIT);
}

void TrainerHand::CorrectMovePerformed() {
  // NONE makes a second press count as neither right nor wrong, and spares the mood point when the
  // showing time runs out. The state stays PLAY, so an early answer does not shorten the showing.
  currentTrick = TRICKS::NONE;
  if (HudGroupObj::staticThis && HudGroupObj::staticThis->emotionObj)
    HudGroupObj::staticThis->emotionObj->AddEmotion(1);
}

bool TrainerHand::TrickIndexInList() const {
  return trickGroup && trickIndex >= 0 && trickIndex < static_cast<int>(trickGroup->trickList.size());
}

void TrainerHand::SetState(STATES newState) {
  currentState = newState;
  currentStateTime = 0;
  switch (newState) {
    case STATES::WAIT:
    case STATES::END:
      if (animator) animator->SetFlag(showingMoveParam, false);
      break;
    case STATES::PLAY:
      // Lets a wrong press cost mood again, once for the new trick.
      if (TrickGame::staticThis) TrickGame::staticThis->NewTrickStarted();
      PlayTrickAnim();
      if (animator) animator->SetFlag(showingMoveParam, true);
      break;
    case STATES::INIT: break;
  }
}

void TrainerHand::PlayTrickAnim() {
  // Indexes without a check, so PLAY may be entered only after TrickIndexInList has said yes.
  currentTrick = trickGroup->trickList[static_cast<size_t>(trickIndex)];
  int trick = static_cast<int>(currentTrick);
  // A list entry outside the five tricks (NONE in a scene) has no gesture and no command.
  if (trick < 0 || trick >= static_cast<int>(animNames.size())) return;
  if (animator) animator->Play(animNames[static_cast<size_t>(trick)]);
  if (HudGroupObj::staticThis) HudGroupObj::staticThis->PlaySoundIrisCommand(trick);
}

void TrainerHand::FrameUpdate() {
  currentStateTime += Time::Delta();
  switch (currentState) {
    case STATES::WAIT:
      if (currentStateTime > waitTime) {
        // A group with no tricks (or one gone with its scene) has nothing to show.
        if (TrickIndexInList())
          SetState(STATES::PLAY);
        else
          SetState(STATES::END);
      }
      break;
    case STATES::PLAY:
      if (currentStateTime > trickGroup->trickTimeWait) {
        // Steps first, so the test below is about the next trick: with two tricks, 0 becomes 1 and
        // waits, 1 becomes 2 and ends.
        trickIndex += 1;
        if (TrickIndexInList()) {
          if (currentTrick != TRICKS::NONE && HudGroupObj::staticThis && HudGroupObj::staticThis->emotionObj)
            HudGroupObj::staticThis->emotionObj->AddEmotion(-1);
          SetState(STATES::WAIT);
        } else {
          SetState(STATES::END);
        }
      }
      break;
    case STATES::INIT:
    case STATES::END: break;
  }
}

}  // namespace dw
