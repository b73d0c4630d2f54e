#include "menus/StoryManagerAuto.h"

#include "dog/PlayerDog.h"
#include "menus/StoryPanel.h"
#include "menus/StoryPanels.h"
#include "persistence/SaveSystem.h"
#include "platform/Input.h"
#include "platform/Keys.h"
#include "platform/Time.h"
#include "platform/TypeBuilder.h"
#include "platform/UiFocus.h"
#include "platform/World.h"
#include "shell/HudGroupObj.h"

namespace dw {

void StoryManagerAuto::Describe(TypeBuilder<StoryManagerAuto>& t) {
  t.Field("panelGroup", &StoryManagerAuto::panelGroup)
      .Field("nextButton", &StoryManagerAuto::nextButton)
      .Field("nextSceneName", &StoryManagerAuto::nextSceneName)
      .Field("deleteProgress", &StoryManagerAuto::deleteProgress);
  t.Op("NextButtonPressed", &StoryManagerAuto::NextButtonPressed);
}

void StoryManagerAuto::Started() {
  if (nextButton) nextButton->SetActive(false);
  panels = story::CollectPanels(panelGroup);
  story::TakeMouse(Object());
}

void StoryManagerAuto::FrameUpdate() {
  currentStateTime += Time::Delta();
  switch (currentState) {
    case STATES::INIT:
      currentStateTime = 0;
      panelIndex = -1;
      currentState = STATES::PANEL_SHOW;
      NextPanel();
      break;
    case STATES::PANEL_SHOW: {
      // Past the last panel only while the next scene is on its way (or failed to load).
      if (panelIndex < 0 || panelIndex >= static_cast<int>(panels.size())) break;
      const Ref<StoryPanel>& p = panels[static_cast<size_t>(panelIndex)];
      if (!p) break;
      // A tap on the picture (or Space/Enter) moves on for a reader quicker than the timing; one
      // that came with the panel (the press that started the story) does not skip it unseen.
      const bool tapped = Input::PointerPressed() && !Input::PressTakenByUi();
      const bool keyed = Keys::Pressed(Key::PRESS) && !UiFocus::TookPress();
      if ((tapped || keyed) && currentStateTime > tapGuard) {
        NextPanel();
        break;
      }
      if (p->AnimEmpty() ? currentStateTime > p->panelTime : p->AnimDone()) NextPanel();
      break;
    }
    case STATES::ENDING: break;
  }
}

void StoryManagerAuto::NextButtonPressed() { NextPanel(); }

void StoryManagerAuto::NextPanel() {
  if (HudGroupObj::staticThis) HudGroupObj::staticThis->SetMenuUse();
  currentState = STATES::PANEL_SHOW;
  currentStateTime = 0;
  const int count = static_cast<int>(panels.size());
  const int last = count - 1;
  if (panelIndex >= 0 && panelIndex < last && panels[static_cast<size_t>(panelIndex)])
    panels[static_cast<size_t>(panelIndex)]->TurnOff();
  panelIndex += 1;
  if (panelIndex >= 0 && panelIndex < count) {
    if (auto& p = panels[static_cast<size_t>(panelIndex)]) p->TurnOn();
    return;
  }
  if (last >= 0 && panels[static_cast<size_t>(last)]) panels[static_cast<size_t>(last)]->TurnOn();
  story::ReleaseMouse(Object());
  if (deleteProgress) {
    SaveSystem::DeleteData();  // the player file among the others, in the wipe's own order
    if (PlayerDog::staticThis) PlayerDog::staticThis->HackResetStartPos();
  }
  World::Current().RequestLoad(nextSceneName);
}

}  // namespace dw
