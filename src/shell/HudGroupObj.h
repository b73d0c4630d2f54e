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

  std::vector<Ref<SceneObject>> saveObjList;
  std::vector<Ref<SceneObject>> dayLiveList;
  Ref<DayClock> dayClock;
  Ref<EmotionHUDObj> emotionObj;
  int playerProgress = 0;

  static void Describe(TypeBuilder<HudGroupObj>& t);
  static void ResetStatics();
};

}  // namespace dw
