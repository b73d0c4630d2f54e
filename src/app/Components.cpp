// Every component class, engine and game, registered by the name scene files use. Keep this the
// only list: static libraries drop self-registering globals, so nothing registers itself.
#include "app/Components.h"

#include "dog/CameraController.h"
#include "dog/DelayedRemove.h"
#include "dog/DogHead.h"
#include "dog/DoorObj.h"
#include "dog/FlowerVase.h"
#include "dog/PickupObj.h"
#include "dog/PlaceZObj.h"
#include "dog/PlayerDog.h"
#include "dog/SleepSpots.h"
#include "dog/ToggleVolume.h"
#include "dog/TouchDot.h"
#include "dog/WarpLevelObj.h"
#include "menus/CreditsScene.h"
#include "menus/LinkOpener.h"
#include "menus/MainMenu.h"
#include "menus/MovieNPC.h"
#include "menus/OptionsMenu.h"
#include "menus/PauseMenu.h"
#include "menus/StoryManager.h"
#include "menus/StoryManagerAuto.h"
#include "menus/StoryPanel.h"
#include "npc/GrantNPC.h"
#include "npc/HudClearance.h"
#include "npc/IrisNPC.h"
#include "npc/PathManager.h"
#include "npc/PathNode.h"
#include "npc/TextBubble.h"
#include "npc/ThoughtBubble.h"
#include "persistence/SaveSystem.h"
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "platform/TypeRegistry.h"
#include "platform/Ui.h"
#include "platform/UiFlow.h"
#include "platform/diagnostics/ContactLogger.h"
#include "platform/diagnostics/LifecycleLogger.h"
#include "shell/AmbientRequest.h"
#include "shell/DayCard.h"
#include "shell/DayLivePicker.h"
#include "shell/DayRecord.h"
#include "shell/HelpPanel.h"
#include "shell/HouseholdMarkers.h"
#include "shell/HudGroupObj.h"
#include "shell/LoadWatcher.h"
#include "shell/MusicRequest.h"
#include "shell/ShowInEditor.h"
#include "shell/SoundCaptions.h"
#include "time/CalendarWall.h"
#include "time/ClockReal.h"
#include "time/ClockSundial.h"
#include "time/DayClock.h"
#include "time/EmotionHUDObj.h"
#include "time/MoodChangeFloat.h"
#include "time/NightLight.h"
#include "time/TimeDayOverlay.h"
#include "tricks/GoodTextPanel.h"
#include "tricks/TrainerHand.h"
#include "tricks/TrickDog.h"
#include "tricks/TrickGame.h"
#include "tricks/TrickGroup.h"

namespace dw {

// Fills the registry it is given with one entry per component: the template argument picks the
// class, the string is the name a scene file must spell. The string is a contract of its own, so
// renaming a class may leave it alone, while changing it orphans the scenes and templates that use
// the old name. Run it once per registry and before a scene loads. The headless benchmark, entered
// again for each repetition, skips the call when "Sprite" is already found, so that one name
// stands for the whole list; the scene loader's fuzz target calls it from its one-time
// initializer.
void RegisterComponents(TypeRegistry& r) {
  // Engine
  r.Register<LifecycleLogger>("LifecycleLogger");

  // Engine: sprites and camera
  r.Register<Sprite>("Sprite");
  r.Register<Camera>("Camera");

  // Engine: physics
  r.Register<Body>("Body");
  r.Register<BoxCollider>("BoxCollider");
  r.Register<CircleCollider>("CircleCollider");
  r.Register<PolygonCollider>("PolygonCollider");
  // Each collider shape has its own entry and there is no common name for them, so a new shape
  // needs its own line here before a scene can ask for it.
  r.Register<EdgeCollider>("EdgeCollider");
  // The loggers are registered unconditionally, like the other components, so a scene that names
  // one loads the same way in every program that calls this function.
  r.Register<ContactLogger>("ContactLogger");

  // Engine: animation
  r.Register<AnimationController>("AnimationController");

  // Engine: audio
  r.Register<AudioChannel>("AudioChannel");

  // Engine: UI
  r.Register<Canvas>("Canvas");
  r.Register<UiRect>("UiRect");
  r.Register<UiFlow>("UiFlow");
  r.Register<TextLabel>("TextLabel");
  r.Register<FillImage>("FillImage");
  r.Register<Button>("Button");
  r.Register<Toggle>("Toggle");

  // Game: controller, registry, transitions (shell)
  r.Register<HudGroupObj>("HudGroupObj");
  r.Register<DayCard>("DayCard");
  r.Register<HelpPanel>("HelpPanel");
  r.Register<HouseholdMarkers>("HouseholdMarkers");
  r.Register<LoadWatcher>("LoadWatcher");
  r.Register<SoundCaptions>("SoundCaptions");
  r.Register<ShowInEditor>("ShowInEditor");
  r.Register<DayLivePicker>("DayLivePicker");
  // The group headings serve the reader only: this class comes from the menus folder, and moving
  // its line to another group leaves its scene name as it is.
  r.Register<PauseMenu>("PauseMenu");
  r.Register<MusicRequest>("MusicRequest");
  r.Register<AmbientRequest>("AmbientRequest");

  // Game: clock, calendar, mood (time)
  r.Register<DayClock>("DayClock");
  r.Register<ClockReal>("ClockReal");
  r.Register<ClockSundial>("ClockSundial");
  r.Register<CalendarWall>("CalendarWall");
  r.Register<TimeDayOverlay>("TimeDayOverlay");
  r.Register<EmotionHUDObj>("EmotionHUDObj");
  r.Register<MoodChangeFloat>("MoodChangeFloat");
  r.Register<NightLight>("NightLight");

  // Game: save system (persistence)

  // Game: dog, items, fixtures (dog)
  r.Register<PlayerDog>("PlayerDog");
  r.Register<TouchDot>("TouchDot");
  r.Register<PickupObj>("PickupObj");
  r.Register<DogHead>("DogHead");

  // Game: world fixtures
  r.Register<DoorObj>("DoorObj");
  r.Register<WarpLevelObj>("WarpLevelObj");
  r.Register<DogSleepObj>("DogSleepObj");
  // This class and DogSleepObj share the header SleepSpots.h but still need an entry each, because
  // registration goes by class and not by header.
  r.Register<BedSleepObj>("BedSleepObj");
  r.Register<PlaceZObj>("PlaceZObj");
  r.Register<DelayedRemove>("DelayedRemove");
  r.Register<FlowerVase>("FlowerVase");
  r.Register<CameraController>("CameraController");
  // An entry carries no collision layer. Which layers meet is set apart from this list, in
  // ConfigureGameLayers, which a program calls as well before it loads a scene.
  r.Register<ToggleVolume>("ToggleVolume");

  // Game: menus and story scenes (menus)
  r.Register<MainMenu>("MainMenu");
  r.Register<OptionsMenu>("OptionsMenu");
  r.Register<CreditsScene>("CreditsScene");
  r.Register<LinkOpener>("LinkOpener");
  r.Register<StoryManager>("StoryManager");
  r.Register<StoryManagerAuto>("StoryManagerAuto");
  r.Register<StoryPanel>("StoryPanel");
  r.Register<MovieNPC>("MovieNPC");

  // Game: paths, characters, bubbles (npc)
  r.Register<PathNode>("PathNode");
  r.Register<PathManager>("PathManager");
  r.Register<TextBubble>("TextBubble");
  r.Register<HudClearance>("HudClearance");
  r.Register<ThoughtBubble>("ThoughtBubble");
  r.Register<IrisNPC>("IrisNPC");
  // The headless benchmark checks its probe for both Iris and Grant after its frames and reports
  // an error if either is absent, so the house scene depends on both entries.
  r.Register<GrantNPC>("GrantNPC");

  // Game: menus and tricks
  r.Register<TrickGame>("TrickGame");
  r.Register<TrainerHand>("TrainerHand");
  r.Register<TrickGroup>("TrickGroup");
  r.Register<TrickDog>("TrickDog");
  r.Register<GoodTextPanel>("GoodTextPanel");

  // Class-wide values of classes that are not registered parts. Registering a class adds its reset
  // by itself.
  r.AddReset(&SaveSystem::ResetStatics);
  // The address of a static function is enough here, as no object is needed to clear class-wide
  // values. Such values outlive a world, so without a reset one run in a process could leak into
  // the next. A further class that keeps static state but has no Register line needs its own line
  // here.
  r.AddReset(&DayRecord::ResetStatics);
}

}  // namespace dw
