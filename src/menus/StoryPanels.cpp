/*
 * Gathers the panels and passes the mouse lock for both sequencers, so that they start and end a
 * story alike.
 */
#include "menus/StoryPanels.h"

#include "menus/StoryPanel.h"
#include "platform/Log.h"
#include "shell/HudGroupObj.h"

namespace dw::story {

std::vector<Ref<StoryPanel>> CollectPanels(const Ref<SceneObject>& panelGroup) {
  std::vector<Ref<StoryPanel>> panels;
  if (!panelGroup) return panels;
  for (auto& child : panelGroup->Children()) {
    if (auto panel = child->Get<StoryPanel>()) {
      panels.push_back(panel);
      // Turned off while collecting, so no picture shows until a sequencer turns it on, even if
      // the scene was authored with panels active.
      panel->TurnOff();
    } else {
      Log::Write("Story: " + child->Name() + " has no StoryPanel and is left out");
    }
  }
  return panels;
}

void TakeMouse(SceneObject& self) {
  if (HudGroupObj::staticThis) HudGroupObj::staticThis->SetMouseController(self.Self());
}

void ReleaseMouse(SceneObject& self) {
  if (HudGroupObj::staticThis) HudGroupObj::staticThis->ClearMouseController(self.Self());
}

}  // namespace dw::story
