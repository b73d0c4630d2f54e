/*
 * Steps through the story panels by hand. The first frame moves INIT on to panel 0; after that
 * NextPanel runs on each button press, and the frame update only times the button's return. Every
 * change goes through SetState, which restarts the timer, so the half second counts from the
 * panel's appearance.
 */
#include "menus/StoryManager.h"

#include "menus/StoryPanel.h"
#include "menus/StoryPanels.h"
#include "platform/Time.h"
#include "platform/TypeBuilder.h"
#include "platform/World.h"

namespace dw {

void StoryManager::Describe(TypeBuilder<StoryManager>& t) {
  t.Field("panelGroup", &StoryManager::panelGroup)
      .Field("nextButton", &StoryManager::nextButton)
      .Field("nextSceneName", &StoryManager::nextSceneName);
  t.Op("NextButtonPressed", &StoryManager::NextButtonPressed);
}

void StoryManager::Started() {
  if (nextButton) nextButton->SetActive(false);
  panels = story::CollectPanels(panelGroup);
  story::TakeMouse(Object());
}

void StoryManager::SetState(STATES newState) {
  currentState = newState;
  currentStateTime = 0;
  if (newState == STATES::PANEL_INTRO && nextButton) nextButton->SetActive(false);
  if (newState == STATES::PANEL_SHOW && nextButton) nextButton->SetActive(true);
}

void StoryManager::FrameUpdate() {
  currentStateTime += Time::Delta();
  switch (currentState) {
    case STATES::INIT:
      SetState(STATES::PANEL_INTRO);
      // NextPanel adds one before it shows a panel, so -1 leads to panel 0 and leaves nothing to
      // turn off.
      panelIndex = -1;
      NextPanel();
      break;
    case STATES::PANEL_INTRO:
      if (currentStateTime > 0.5f) SetState(STATES::PANEL_SHOW);
      break;
    case STATES::PANEL_SHOW:
    case STATES::ENDING: break;
  }
}

void StoryManager::NextButtonPressed() { NextPanel(); }

void StoryManager::NextPanel() {
  SetState(STATES::PANEL_INTRO);
  const int count = static_cast<int>(panels.size());
  if (panelIndex >= 0 && panelIndex < count && panels[static_cast<size_t>(panelIndex)])
    panels[static_cast<size_t>(panelIndex)]->TurnOff();
  panelIndex += 1;
  if (panelIndex >= 0 && panelIndex < count) {
    if (auto& p = panels[static_cast<size_t>(panelIndex)]) p->TurnOn();
    return;
  }
  // Reached once the index passes the last panel, or at once when no panels were collected. The
  // mouse lock taken in Started is given back before the load.
  story::ReleaseMouse(Object());
  World::Current().RequestLoad(nextSceneName);
}

}  // namespace dw
