/*
 * Turns an hour and a minute into picture switches and hand rotations, passing each picture list
 * with its own bounds to ShowPeriod and leaving out any hand that is not set.
 */
#include "time/ClockReal.h"

#include "platform/TypeBuilder.h"

namespace dw {

namespace {

// Shows the one picture whose period [bounds[i], bounds[i+1]) holds the hour.
void ShowPeriod(const std::vector<Ref<SceneObject>>& pictures, const std::vector<int>& bounds, int hour) {
  if (pictures.empty()) return;
  for (auto& p : pictures)
    if (p) p->SetActive(false);
  // A list of n pictures needs n + 1 bounds. With face bounds 0, 8, 18, 21, 24, hour 18 fails 18 <
  // 18 for picture 1 and shows picture 2.
  for (size_t i = 0; i + 1 < bounds.size() && i < pictures.size(); ++i)
    if (pictures[i] && bounds[i] <= hour && hour < bounds[i + 1]) pictures[i]->SetActive(true);
}

}  // namespace

void ClockReal::Describe(TypeBuilder<ClockReal>& t) {
  t.Field("clockFacePictures", &ClockReal::clockFacePictures)
      .Field("hourChangeOverlay", &ClockReal::hourChangeOverlay)
      .Field("sundialList", &ClockReal::sundialList)
      .Field("hourChangeOverlaySundial", &ClockReal::hourChangeOverlaySundial)
      .Field("minutesHand", &ClockReal::minutesHand)
      .Field("hoursHand", &ClockReal::hoursHand);
}

void ClockReal::SetClockByTime(int hour, int minute) {
  ShowPeriod(sundialList, hourChangeOverlaySundial, hour);
  ShowPeriod(clockFacePictures, hourChangeOverlay, hour);
  // 12 stays 12 (not 0): 12:30 turns the hand -375 degrees, the same direction as 0:30.
  const int h12 = hour <= 12 ? hour : hour - 12;
  if (hoursHand)
    hoursHand->SetLocalRotation(-(static_cast<float>(h12) * hourAngle + static_cast<float>(minute) * 0.5f));
  // At 17:45 this gives -270 degrees.
  if (minutesHand) minutesHand->SetLocalRotation(-(static_cast<float>(minute) * 6.0f));
}

}  // namespace dw
