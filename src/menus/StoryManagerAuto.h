// StoryManagerAuto: the timed story sequencer. Each panel stays until its animation has nearly
// played through, or for its panelTime when it has none, or until a tap on the screen; the last picture stays on screen
// while the scene named nextSceneName loads. The HUD is hidden on every panel, which also holds the clock still. At the
// end of the game it can wipe the saved progress (deleteProgress).
#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Enum.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace dw {

class StoryPanel;

class StoryManagerAuto : public Behaviour {
 public:
  DW_NESTED_ENUM(STATES, int, INIT = 0, PANEL_SHOW = 1, ENDING = 2);
  static constexpr float tapGuard = 0.3f;  // seconds a panel is on before a tap moves on

  Ref<SceneObject> panelGroup;  // its children are the panels, in showing order
  Ref<SceneObject> nextButton;  // never shown by this sequencer; a press skips a panel
  std::string nextSceneName;
  bool deleteProgress = false;  // wipe the saves when the sequence ends
  std::vector<Ref<StoryPanel>> panels;
  int panelIndex = 0;  // the panel shown; -1 before the first
  STATES currentState = STATES::INIT;
  float currentStateTime = 0;

  static void Describe(TypeBuilder<StoryManagerAuto>& t);
  void Started() override;
  void FrameUpdate() override;
  void NextButtonPressed();

 private:
  void NextPanel();
};

}  // namespace dw
