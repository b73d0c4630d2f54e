// TrainerHand: the trainer's hand. Given a group, it shows the group's tricks one after another,
// each after a one-second pause and for the group's showing time, while Iris calls the command.
// The trick waiting for an answer is in currentTrick (NONE once answered right); a trick whose
// time runs out unanswered costs a point of mood, unless it was the last of its group.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Enum.h"
#include "platform/Ref.h"
#include "tricks/TrickGame.h"

namespace dw {

class AnimationController;
class TrickGroup;

class TrainerHand : public Behaviour {
 public:
  DW_NESTED_ENUM(STATES, int, INIT = 0, WAIT = 1, PLAY = 2, END = 3);
  using TRICKS = TrickGame::TRICKS;

  static constexpr float waitTime = 1.0f;  // the pause before each trick
  static inline const std::string showingMoveParam = "ShowingMove";

  Ref<AnimationController> animator;
  std::vector<std::string> animNames{"trainerHandJump", "trainerHandSit", "trainerHandCrawl", "trainerHandRoll",
                                     "trainerHandBark"};  // by trick
  STATES currentState = STATES::INIT;
  float currentStateTime = 0;
  Ref<TrickGroup> trickGroup;
  int trickIndex = 0;
  TRICKS currentTrick = TRICKS::JUMP;  // scenes start it at NONE, so no press counts before the first trick

  static void Describe(TypeBuilder<TrainerHand>& t);
  void Started() override;
  void FrameUpdate() override;
  void DropReferences() override { trickGroup.Reset(); }

  void StartTricks(Ref<TrickGroup> newTricks);
  void CorrectMovePerformed();
  bool TricksAreDone() const { return currentState == STATES::END; }

 private:
  void SetState(STATES newState);
  void PlayTrickAnim();
  bool TrickIndexInList() const;
};

}  // namespace dw
