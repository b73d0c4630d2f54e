// Every component class, engine and game, registered by the name scene files use. Keep this the
// only list: static libraries drop self-registering globals, so nothing registers itself.
#include "app/Components.h"

#include "menus/PauseMenu.h"
#include "platform/TypeRegistry.h"
#include "platform/diagnostics/LifecycleLogger.h"
#include "shell/DayLivePicker.h"
#include "shell/HelpPanel.h"
#include "shell/HudGroupObj.h"
#include "shell/LoadWatcher.h"
#include "shell/ShowInEditor.h"

namespace dw {

void RegisterComponents(TypeRegistry& r) {
  // Engine
  r.Register<LifecycleLogger>("LifecycleLogger");

  // Engine: sprites and camera

  // Engine: physics

  // Engine: animation

  // Engine: audio

  // Engine: UI

  // Game: controller, registry, transitions (shell)
  r.Register<HudGroupObj>("HudGroupObj");
  r.Register<HelpPanel>("HelpPanel");
  r.Register<LoadWatcher>("LoadWatcher");
  r.Register<ShowInEditor>("ShowInEditor");
  r.Register<DayLivePicker>("DayLivePicker");
  r.Register<PauseMenu>("PauseMenu");

  // Game: clock, calendar, mood (time)

  // Game: save system (persistence)

  // Game: dog, items, fixtures (dog)

  // Game: paths, characters, bubbles (npc)

  // Game: menus and tricks
}

}  // namespace dw
