// Every component class, engine and game, registered by the name scene files use. Keep this the
// only list: static libraries drop self-registering globals, so nothing registers itself.
#include "app/Components.h"

#include "platform/Animation.h"
#include "platform/Camera.h"
#include "platform/Sprite.h"
#include "platform/TypeRegistry.h"
#include "platform/diagnostics/LifecycleLogger.h"

namespace dw {

void RegisterComponents(TypeRegistry& r) {
  // Engine
  r.Register<LifecycleLogger>("LifecycleLogger");

  // Engine: sprites and camera
  r.Register<Sprite>("Sprite");
  r.Register<Camera>("Camera");

  // Engine: physics

  // Engine: animation
  r.Register<AnimationController>("AnimationController");

  // Engine: audio

  // Engine: UI

  // Game: controller, registry, transitions (shell)

  // Game: clock, calendar, mood (time)

  // Game: save system (persistence)

  // Game: dog, items, fixtures (dog)

  // Game: paths, characters, bubbles (npc)

  // Game: menus and tricks
}

}  // namespace dw
