// The panels of a story scene as both sequencers collect them: the StoryPanel of each child of
// the panel group, in child order, all turned off.
#pragma once
#include <vector>

#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace dw {
class StoryPanel;
}  // namespace dw

namespace dw::story {

// A child without a StoryPanel is left out with one log line: a panel that cannot be turned on
// or off would otherwise stop the story there.
std::vector<Ref<StoryPanel>> CollectPanels(const Ref<SceneObject>& panelGroup);

// Takes the controller's mouse-controller lock with `self`, when there is a controller.
void TakeMouse(SceneObject& self);
// Gives the lock back if `self` still holds it, when there is a controller.
void ReleaseMouse(SceneObject& self);

}  // namespace dw::story
