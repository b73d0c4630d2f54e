// Every component class, engine and game, registered by the name scene files use. Keep this the
// only list: static libraries drop self-registering globals, so nothing registers itself.
#include "app/Components.h"

#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Sprite.h"
#include "platform/TypeRegistry.h"
#include "npc/PathManager.h"
#include "npc/PathNode.h"
#include "npc/PathWalkerTest.h"
#include "npc/TextBubble.h"
#include "npc/ThoughtBubble.h"
#include "platform/diagnostics/LifecycleLogger.h"
#include "shell/AmbientRequest.h"
#include "shell/HudGroupObj.h"
#include "shell/MusicRequest.h"
#include "time/CalendarWall.h"
#include "time/ClockReal.h"
#include "time/ClockSundial.h"
#include "time/DayClock.h"
#include "time/EmotionHUDObj.h"
#include "time/TimeDayOverlay.h"

namespace dw {

void RegisterComponents(TypeRegistry& r) {
  // Engine
  r.Register<LifecycleLogger>("LifecycleLogger");

  // Engine: sprites and camera
  r.Register<Sprite>("Sprite");
  r.Register<Camera>("Camera");

  // Engine: physics

  // Engine: animation

  // Engine: audio
  r.Register<AudioChannel>("AudioChannel");

  // Engine: UI

  // Game: controller, registry, transitions (shell)
  r.Register<HudGroupObj>("HudGroupObj");
  r.Register<MusicRequest>("MusicRequest");
  r.Register<AmbientRequest>("AmbientRequest");

  // Game: clock, calendar, mood (time)
  r.Register<DayClock>("DayClock");
  r.Register<ClockReal>("ClockReal");
  r.Register<ClockSundial>("ClockSundial");
  r.Register<CalendarWall>("CalendarWall");
  r.Register<TimeDayOverlay>("TimeDayOverlay");
  r.Register<EmotionHUDObj>("EmotionHUDObj");

  // Game: save system (persistence)

  // Game: dog, items, fixtures (dog)

  // Game: paths, characters, bubbles (npc)
  r.Register<PathNode>("PathNode");
  r.Register<PathManager>("PathManager");
  r.Register<TextBubble>("TextBubble");
  r.Register<ThoughtBubble>("ThoughtBubble");
  r.Register<PathWalkerTest>("PathWalkerTest");

  // Game: menus and tricks
}

}  // namespace dw
