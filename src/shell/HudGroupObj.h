// HudGroupObj: the persistent game controller.
// (Skeleton: the fields other parts reach through staticThis; the state machine comes with it.)
#pragma once
#include <string>
#include <vector>

#include "dog/ItemType.h"
#include "platform/Behaviour.h"
#include "platform/Enum.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"
#include "time/DayClock.h"
#include "time/EmotionHUDObj.h"

namespace dw {

class HudGroupObj : public Behaviour {
 public:
  static inline Ref<HudGroupObj> staticThis;

  // Music tracks by index into the music clips; 500 is no sound.
  enum class MUSIC_TYPE { DAY_TIME = 0, NIGHT_TIME = 1, GET_READY_FOR_WORK = 2, NO_SOUND = 500 };

  std::vector<Ref<SceneObject>> saveObjList;
  std::vector<Ref<SceneObject>> dayLiveList;
  Ref<DayClock> dayClock;
  Ref<EmotionHUDObj> emotionObj;
  int playerProgress = 0;

  static void Describe(TypeBuilder<HudGroupObj>& t);
  static void ResetStatics();

  // Audio director (stand-ins until it lands: the clock asks for night music and ambience).
  void PlayMusic(MUSIC_TYPE musicType);
  void StopMusic();
  void UpdateAmbientSounds();

  // Stand-ins the dog and the items call until the controller and the audio director land.
  enum class AUDIO_CLIP_TYPE {
    MENU_UNCHECK_BOX = 0,
    MENU_CHECK_BOX = 1,
    MENU_RESET_ASK = 2,
    MENU_RESET_DONE = 3,
    MENU_SELECT = 4,
    IRIS_WAKEUP = 5,
    THOUGHT_APPEAR = 6,
    THOUGHT_DISAPPEAR = 7,
    IRIS_SLEEP = 8,
    FRONT_DOOR_OPEN = 9,
    FRONT_DOOR_CLOSE = 10,
    DOG_BARK = 11,
    DOG_FOOTSTEPS_INDOORS = 12,
    DOG_FOOTSTEPS_OUTDOORS = 13,
    NO_SOUND = 500
  };
  static inline const std::string sceneNameNeighborhoodEnding = "neighborhood_Ending";
  void ToggleTrickMenu(bool trickMenuOn);
  void PlaySound(AUDIO_CLIP_TYPE soundFXType, float volumeScale);
  void PlaySoundDogBarkSingle();
  void PlaySoundGrabItem(ITEM_TYPE itemType);
  void PlaySoundDropItem(ITEM_TYPE itemType);
};

template <>
struct EnumNames<HudGroupObj::AUDIO_CLIP_TYPE> {
  using A = HudGroupObj::AUDIO_CLIP_TYPE;
  static constexpr std::pair<A, const char*> entries[] = {
      {A::MENU_UNCHECK_BOX, "MENU_UNCHECK_BOX"},
      {A::MENU_CHECK_BOX, "MENU_CHECK_BOX"},
      {A::MENU_RESET_ASK, "MENU_RESET_ASK"},
      {A::MENU_RESET_DONE, "MENU_RESET_DONE"},
      {A::MENU_SELECT, "MENU_SELECT"},
      {A::IRIS_WAKEUP, "IRIS_WAKEUP"},
      {A::THOUGHT_APPEAR, "THOUGHT_APPEAR"},
      {A::THOUGHT_DISAPPEAR, "THOUGHT_DISAPPEAR"},
      {A::IRIS_SLEEP, "IRIS_SLEEP"},
      {A::FRONT_DOOR_OPEN, "FRONT_DOOR_OPEN"},
      {A::FRONT_DOOR_CLOSE, "FRONT_DOOR_CLOSE"},
      {A::DOG_BARK, "DOG_BARK"},
      {A::DOG_FOOTSTEPS_INDOORS, "DOG_FOOTSTEPS_INDOORS"},
      {A::DOG_FOOTSTEPS_OUTDOORS, "DOG_FOOTSTEPS_OUTDOORS"},
      {A::NO_SOUND, "NO_SOUND"}};
};

}  // namespace dw
