// TrickGame: the trick-training minigame that runs one trick scene. The trainer talks the player
// through a few intro lines, then the hand shows each group of tricks in turn; the player answers
// with the five trick buttons and the dog figure performs what was pressed. After each group the
// trainer comments (or, in the cave version, a short animation of the rescue plays), and after
// the last one the game closes with a line and leaves for the house or the closing story.
//
// The live game is published in staticThis while its scene lasts, so that the controller's pause,
// the pause menu and the trainer hand can reach it; once the scene is gone it tests false.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Enum.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Strings.h"
#include "shell/SceneNames.h"

namespace dw {

class TextLabel;
class TrickDog;
class TrainerHand;
class TrickGroup;
class GoodTextPanel;

class TrickGame : public Behaviour {
 public:
  // A trick; 0..4 index the per-trick tables (animations, command sounds). NONE: nothing is
  // waiting for an answer.
  DW_NESTED_ENUM(TRICKS, int, JUMP = 0, SIT = 1, CRAWL = 2, ROLL = 3, BARK = 4, NONE = 100);
  static constexpr int trickCount = 5;
  DW_NESTED_ENUM(STATES, int, INIT = 0, STARTING = 1, PLAY = 2, RECAP = 3, ENDING = 4);

  // The cave version shows each group's animation this long before it moves on by itself.
  static constexpr float caveAnimationTime = 2.0f;
  // A group earns praise when more than this share of its tricks were answered right.
  static constexpr float praiseShare = 0.4f;
  static inline const std::string sceneNameCaveEnd = SceneNames::cutsceneClosing;

  Ref<TrickDog> trickDog;
  Ref<TrainerHand> trainerHand;
  bool caveVersion = false;
  STATES currentState = STATES::INIT;
  float currentStateTime = 0;  // seconds of game time since the last state change
  int introIndex = 0;
  int goodIndex = 0;
  int badIndex = 0;
  Ref<TextLabel> introText;
  Ref<SceneObject> introTextBox;  // holds the line and the next-text button
  Ref<SceneObject> buttonGroup;   // the five trick buttons
  static inline Ref<TrickGame> staticThis;
  Ref<SceneObject> canvasTricks;  // the minigame's whole screen layer
  int trickGroupIndex = 0;
  std::vector<Ref<TrickGroup>> trickGroupList;  // played in order
  Ref<GoodTextPanel> goodPanel;
  std::vector<Ref<SceneObject>> animationList;  // cave version: one per group, outside canvasTricks
  bool wrongTrick = false;                      // a wrong press has already cost mood for the trick now shown

  static void Describe(TypeBuilder<TrickGame>& t);
  static void ResetStatics() { staticThis.Reset(); }

  void Started() override;
  void FrameUpdate() override;

  // ---- buttons ----
  void NextTextButtonPressed();
  void JumpButtonPressed() { TrickButtonPressed(TRICKS::JUMP); }
  void SitButtonPressed() { TrickButtonPressed(TRICKS::SIT); }
  void CrawlButtonPressed() { TrickButtonPressed(TRICKS::CRAWL); }
  void RollButtonPressed() { TrickButtonPressed(TRICKS::ROLL); }
  void BarkButtonPressed() { TrickButtonPressed(TRICKS::BARK); }

  // ---- called by the hand, the controller and the pause menu ----
  void NewTrickStarted() { wrongTrick = false; }
  void PauseGame();
  void UnPauseGame();

  // The group now played, or none when the index has run past the list.
  Ref<TrickGroup> CurrentGroup() const;

 private:
  void SetState(STATES newState);
  void TrickButtonPressed(TRICKS pressed);
  void CorrectMovePerformed();
  void WrongTrick();
  // Iris's lines at the trick game, in the player's language (names "trick.*").
  const std::vector<std::string>& IntroLines() const {
    return Strings::List(caveVersion ? "trick.introCave" : "trick.intro");
  }
  Ref<SceneObject> CurrentAnimation() const;
};

}  // namespace dw
