// ClockReal: the HUD analogue clock. Hour and minute hands, a face picture per part of the day
// and a row of sundial pictures, one shown for the current hour band. The day clock drives it
// through SetClockByTime; it has no frame work of its own.
#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace dw {

class ClockReal : public Behaviour {
 public:
  static inline float hourAngle = 30;                    // degrees per hour of the hour hand
  std::vector<Ref<SceneObject>> clockFacePictures;       // one per face period
  std::vector<int> hourChangeOverlay{0, 8, 18, 21, 24};  // hour bounds of the face periods
  std::vector<Ref<SceneObject>> sundialList;             // one per sundial period
  std::vector<int> hourChangeOverlaySundial{0, 5, 6, 7, 8, 9, 10, 11, 12, 19, 21, 24};
  Ref<SceneObject> minutesHand;  // turned about its own pivot; rotation 0 points at 12
  Ref<SceneObject> hoursHand;

  static void Describe(TypeBuilder<ClockReal>& t);
  static void ResetStatics() { hourAngle = 30; }

  // Pictures and hands for hour 0..23, minute 0..59. Negative angles turn clockwise.
  void SetClockByTime(int hour, int minute);
};

}  // namespace dw
