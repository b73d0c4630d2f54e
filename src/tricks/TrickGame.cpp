/*
 * Drives a trick scene through intro, play, recap and ending. SetState does the work of entering a
 * state, while FrameUpdate watches for what ends it: the hand finishing its group, or the cave
 * animation's time running out. The other steps come from NextTextButtonPressed, which moves
 * through the intro lines, on to the next group, or out of the scene. trickGroupIndex picks both
 * the group and its cave animation, so the two lists must run in the same order. Answers are
 * judged against the hand's currentTrick, and right ones are counted in the group for the recap.
 */
#include "tricks/TrickGame.h"

#include "platform/Keys.h"
#include "platform/Time.h"
#include "platform/TypeBuilder.h"
#include "platform/Ui.h"
#include "platform/UiFocus.h"
#include "platform/World.h"
#include "shell/HudGroupObj.h"
#include "time/EmotionHUDObj.h"
#include "tricks/GoodTextPanel.h"
#include "tricks/TrainerHand.h"
#include "tricks/TrickDog.h"
#include "tricks/TrickGroup.h"

namespace dw {

namespace {

void Show(const Ref<SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}

void SayLine(const Ref<TextLabel>& label, const std::string& line) {
  if (label) label->text = line;
}

// Moves a line counter on by one, back to the first line after the last.
int NextOf(int index, const std::vector<std::string>& lines) {
  return lines.empty() ? 0 : (index + 1) % static_cast<int>(lines.size());
}

// Returns a reference, so the blank fallback is static and outlives the call. An index outside the
// list, or an empty list, gives that blank line.
const std::string& LineAt(const std::vector<std::string>& lines, int index) {
  static const std::string none;
  return index >= 0 && index < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(index)] : none;
}

void SelectSound() {
  if (HudGroupObj::staticThis) HudGroupObj::staticThis->PlaySound(HudGroupObj::AUDIO_CLIP_TYPE::MENU_SELECT, 1.0f);
}

}  // namespace

void TrickGame::Describe(TypeBuilder<TrickGame>& t) {
  t.Field("trickDog", &TrickGame::trickDog)
      .Field("trainerHand", &TrickGame::trainerHand)
      .Field("caveVersion", &TrickGame::caveVersion)
      .Field("introText", &TrickGame::introText)
      .Field("introTextBox", &TrickGame::introTextBox)
      .Field("buttonGroup", &TrickGame::buttonGroup)
      .Field("canvasTricks", &TrickGame::canvasTricks)
      .Field("trickGroupList", &TrickGame::trickGroupList)
      .Field("goodPanel", &TrickGame::goodPanel)
      .Field("animationList", &TrickGame::animationList);
  t.Op("NextTextButtonPressed", &TrickGame::NextTextButtonPressed)
      .Op("JumpButtonPressed", &TrickGame::JumpButtonPressed)
      .Op("SitButtonPressed", &TrickGame::SitButtonPressed)
      .Op("CrawlButtonPressed", &TrickGame::CrawlButtonPressed)
      .Op("RollButtonPressed", &TrickGame::RollButtonPressed)
      .Op("BarkButtonPressed", &TrickGame::BarkButtonPressed)
      .Op("PauseGame", &TrickGame::PauseGame)
      .Op("UnPauseGame", &TrickGame::UnPauseGame);
}

void TrickGame::Started() {
  // Sets the screen up at once; the first intro line is written by the first frame update, which
  // then leaves INIT.
  SetState(STATES::INIT);
  staticThis = Object().Get<TrickGame>();
  for (auto& anim : animationList) Show(anim, false);
}

// An empty result doubles as the end-of-list signal: RECAP steps the index and goes to ENDING when
// nothing comes back.
Ref<TrickGroup> TrickGame::CurrentGroup() const {
  if (trickGroupIndex < 0 || trickGroupIndex >= static_cast<int>(trickGroupList.size())) return {};
  return trickGroupList[static_cast<size_t>(trickGroupIndex)];
}

Ref<SceneObject> TrickGame::CurrentAnimation() const {
  if (trickGroupIndex < 0 || trickGroupIndex >= static_cast<int>(animationList.size())) return {};
  return animationList[static_cast<size_t>(trickGroupIndex)];
}

void TrickGame::SetState(STATES newState) {
  // A scene without a playable group at this index would leave the game in PLAY waiting for a
  // hand that never starts; it closes instead.
  if (newState == STATES::PLAY && !CurrentGroup()) newState = STATES::ENDING;
  currentState = newState;
  currentStateTime = 0;
  switch (newState) {
    case STATES::INIT:
      Show(buttonGroup, false);
      Show(introTextBox, true);
      Show(canvasTricks, true);
      if (goodPanel) goodPanel->Object().SetActive(false);
      break;
    case STATES::STARTING: break;
    case STATES::PLAY: {
      Ref<TrickGroup> group = CurrentGroup();
      // The count must start from zero for this play, because the recap divides it by the length
      // of the list.
      group->Reset();
      // Also takes the hand out of the END state left by the previous group. Without that, the
      // next frame would find the tricks done and jump straight to RECAP.
      if (trainerHand) trainerHand->StartTricks(group);
      Show(buttonGroup, true);
      Show(introTextBox, false);
      break;
    }
    case STATES::RECAP:
      if (caveVersion) {
        // A group with no animation of its own leaves the tricks canvas up, and the recap still
        // lasts caveAnimationTime.
        if (Ref<SceneObject> anim = CurrentAnimation()) {
          Show(canvasTricks, false);
          Show(anim, true);
        }
        break;
      }
      Show(introTextBox, true);
      // The share must be above 0.4, not equal to it: of five tricks, two right give 0.4 and a
      // line from the bad list, three give 0.6 and praise. Each list has its own counter, so
      // praise does not skip a line after a bad round.
      if (Ref<TrickGroup> group = CurrentGroup(); group && group->GoodPercent() > praiseShare) {
        SayLine(introText, LineAt(Strings::List("trick.good"), goodIndex));
        goodIndex = NextOf(goodIndex, Strings::List("trick.good"));
      } else {
        SayLine(introText, LineAt(Strings::List("trick.bad"), badIndex));
        badIndex = NextOf(badIndex, Strings::List("trick.bad"));
      }
      break;
    case STATES::ENDING:
      Show(introTextBox, true);
      SayLine(introText, Strings::Text(caveVersion ? "trick.endCave" : "trick.end"));
      break;
  }
}

void TrickGame::FrameUpdate() {
  currentStateTime += Time::Delta();
  // Keys 1-5 press the trick buttons in their order, when a finger could.
  static const char* const kTrickOps[trickCount] = {"JumpButtonPressed", "SitButtonPressed", "CrawlButtonPressed",
                                                    "RollButtonPressed", "BarkButtonPressed"};
  for (int i = 0; i < trickCount; ++i)
    if (Keys::Pressed(static_cast<Key>(static_cast<int>(Key::TRICK_1) + i))) UiFocus::ClickReachable(kTrickOps[i]);
  // Space and Enter move the trainer's text on, as a tap on its arrow and the pad's A do.
  UiFocus::PressReachable("NextTextButtonPressed");
  switch (currentState) {
    case STATES::INIT:
      if (HudGroupObj::staticThis) HudGroupObj::staticThis->ToggleTrickMenu(true);
      SayLine(introText, LineAt(IntroLines(), introIndex));
      // Straight on, without the entry action: INIT's own has already set the screen up.
      currentState = STATES::STARTING;
      currentStateTime = 0;
      break;
    case STATES::STARTING: break;
    case STATES::PLAY:
      // Without a hand nothing could ever report the end, so the group passes to its recap on the
      // next frame.
      if (!trainerHand || trainerHand->TricksAreDone()) SetState(STATES::RECAP);
      break;
    case STATES::RECAP:
      if (caveVersion && currentStateTime > caveAnimationTime) {
        Show(canvasTricks, true);
        // Has to come before the call below, which steps trickGroupIndex; afterwards
        // CurrentAnimation would name the next group's object and this one would stay on screen.
        Show(CurrentAnimation(), false);
        NextTextButtonPressed();
      }
      break;
    case STATES::ENDING: break;
  }
}

void TrickGame::NextTextButtonPressed() {
  SelectSound();
  switch (currentState) {
    case STATES::ENDING:
      if (caveVersion) {
        World::Current().RequestLoad(sceneNameCaveEnd);
        HudGroupObj::resetAfterTraining = false;
      } else {
        World::Current().RequestLoad(HudGroupObj::sceneNameHouse);
        HudGroupObj::resetAfterTraining = true;
      }
      break;
    case STATES::RECAP:
      // The index moves only here, after the recap has used it for the score or the animation.
      trickGroupIndex += 1;
      SetState(CurrentGroup() ? STATES::PLAY : STATES::ENDING);
      break;
    default:
      introIndex += 1;
      if (introIndex < static_cast<int>(IntroLines().size()))
        SayLine(introText, IntroLines()[static_cast<size_t>(introIndex)]);
      else
        SetState(STATES::PLAY);
      break;
  }
}

void TrickGame::TrickButtonPressed(TRICKS pressed) {
  if (trainerHand) {
    // A press while the hand holds NONE is neither right nor wrong, so the player may try the
    // buttons freely then.
    if (trainerHand->currentTrick == pressed)
      CorrectMovePerformed();
    else if (trainerHand->currentTrick != TRICKS::NONE)
      WrongTrick();
  }
  // Comes after the judging and does not depend on it: the dog performs a wrong or unasked trick
  // too.
  if (!trickDog) return;
  switch (pressed) {
    case TRICKS::JUMP: trickDog->PlayJump(); break;
    case TRICKS::SIT: trickDog->PlaySit(); break;
    case TRICKS::CRAWL: trickDog->PlayCrawl(); break;
    case TRICKS::ROLL: trickDog->PlayRoll(); break;
    case TRICKS::BARK: trickDog->PlayBark(); break;
    case TRICKS::NONE: break;
  }
}

void TrickGame::CorrectMovePerformed() {
  if (HudGroupObj::staticThis) HudGroupObj::staticThis->PlaySoundIrisTalk();
  // Clears the hand's currentTrick, so pressing the same button again does not add to the group's
  // count. The hand was already checked by TrickButtonPressed, the caller.
  trainerHand->CorrectMovePerformed();
  if (goodPanel) goodPanel->TurnOn();
  if (Ref<TrickGroup> group = CurrentGroup()) group->GoodOne();
}

void TrickGame::WrongTrick() {
  // Further wrong presses on the same trick cost nothing more, and a right answer after a wrong
  // one still counts in full. NewTrickStarted lowers the flag when the hand shows its next trick.
  if (wrongTrick) return;
  if (HudGroupObj::staticThis && HudGroupObj::staticThis->emotionObj)
    HudGroupObj::staticThis->emotionObj->AddEmotion(-1);
  wrongTrick = true;
}

void TrickGame::PauseGame() { Show(canvasTricks, false); }

void TrickGame::UnPauseGame() { Show(canvasTricks, true); }

}  // namespace dw
