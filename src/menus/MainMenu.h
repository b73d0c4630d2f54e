// MainMenu: the title screen. Play opens the opening story on a new game and continues the stored
// week otherwise; the day buttons start a chosen weekday at 6:00; the others open training, the
// options and the credits. While it is shown the game time stands still and the HUD is hidden.
#pragma once
#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace dw {

class TextLabel;

class MainMenu : public Behaviour {
 public:
  // The play button says what it does: "Play" on a new game; over a week under way, the continue
  // label with the day it goes on with.
  Ref<SceneObject> playLabel;
  Ref<SceneObject> continueLabel;
  Ref<TextLabel> continueDayText;

  static void Describe(TypeBuilder<MainMenu>& t);

  void Started() override;
  void FrameUpdate() override;

  void PlayGame();
  void GotoOptionsMenu();
  void GotoTrainingGame();
  void GotoCreditsMenu();
  void StartMonday();
  void StartTuesday();
  void StartWednesday();
  void StartThursday();
  void StartFriday();

  // The play decision, shared with the options screen's play button: with no progress the opening
  // story, otherwise the house from Monday 6:00 with a load that puts back the stored day and mood.
  static void PlayOrContinue();

 private:
  void StartDay(int dayIndex);
  void LabelPlay();
  void CheatStartDay();
};

}  // namespace dw
