// StoryManager: the manual story sequencer. Shows the panels one after another; each stays until
// the player presses the next button, which appears half a second after the panel. After the last
// panel the scene named nextSceneName is loaded.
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

class StoryManager : public Behaviour {
 public:
  DW_NESTED_ENUM(STATES, int, INIT = 0, PANEL_INTRO = 1, PANEL_SHOW = 2, ENDING = 3);

  Ref<SceneObject> panelGroup;  // its children are the panels, in showing order
  Ref<SceneObject> nextButton;
  std::string nextSceneName;
  std::vector<Ref<StoryPanel>> panels;
  int panelIndex = 0;  // the panel shown; -1 before the first
  STATES currentState = STATES::INIT;
  float currentStateTime = 0;

  static void Describe(TypeBuilder<StoryManager>& t);
  void Started() override;
  void FrameUpdate() override;
  void NextButtonPressed();

 private:
  void SetState(STATES newState);
  void NextPanel();
};

}  // namespace dw
