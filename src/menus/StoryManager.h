// StoryManager: the manual story sequencer. Shows the panels one after another; each stays until
// the player presses the next button, which appears half a second after the panel. After the last
// panel the scene named nextSceneName is loaded.
#pragma once
#include <string>
#include <vector>

#include "menus/StoryPanel.h"
#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Enum.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace dw {

class StoryManager : public Behaviour {
 public:
  enum class STATES { INIT = 0, PANEL_INTRO = 1, PANEL_SHOW = 2, ENDING = 3 };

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

template <>
struct EnumNames<StoryManager::STATES> {
  using S = StoryManager::STATES;
  static constexpr std::pair<S, const char*> entries[] = {
      {S::INIT, "INIT"}, {S::PANEL_INTRO, "PANEL_INTRO"}, {S::PANEL_SHOW, "PANEL_SHOW"}, {S::ENDING, "ENDING"}};
};

}  // namespace dw
