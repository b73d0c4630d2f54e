// Every component class, engine and game, registered by the name scene files use. Keep this the
// only list: static libraries drop self-registering globals, so nothing registers itself.
#include "app/Components.h"

#include "platform/Physics.h"
#include "platform/TypeRegistry.h"
#include "platform/Ui.h"
#include "platform/diagnostics/ContactLogger.h"
#include "platform/diagnostics/LifecycleLogger.h"

namespace dw {

void RegisterComponents(TypeRegistry& r) {
  // Engine
  r.Register<LifecycleLogger>("LifecycleLogger");

  // Engine: sprites and camera

  // Engine: physics
  r.Register<Body>("Body");
  r.Register<BoxCollider>("BoxCollider");
  r.Register<CircleCollider>("CircleCollider");
  r.Register<PolygonCollider>("PolygonCollider");
  r.Register<EdgeCollider>("EdgeCollider");
  r.Register<ContactLogger>("ContactLogger");

  // Engine: animation

  // Engine: audio

  // Engine: UI
  r.Register<Canvas>("Canvas");
  r.Register<UiRect>("UiRect");
  r.Register<TextLabel>("TextLabel");
  r.Register<FillImage>("FillImage");
  r.Register<Button>("Button");
  r.Register<Toggle>("Toggle");

  // Game: controller, registry, transitions (shell)

  // Game: clock, calendar, mood (time)

  // Game: save system (persistence)

  // Game: dog, items, fixtures (dog)

  // Game: paths, characters, bubbles (npc)

  // Game: menus and tricks
}

}  // namespace dw
