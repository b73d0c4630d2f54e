// HudGroupObj: the persistent game controller.
// (Skeleton: the fields other parts reach through staticThis; the state machine comes with it.)
#pragma once
#include <vector>

#include "platform/Behaviour.h"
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
};

}  // namespace dw
