#include "app/Probe.h"

#include "shell/HudGroupObj.h"
#include "time/DayClock.h"
#include "time/EmotionHUDObj.h"

namespace dw {

nlohmann::json GameProbe() {
  using nlohmann::json;
  json j = json::object();
  // Parts not in the game yet report null, so the line always has every key.
  // Clock and mood (time): the time of day is class-wide; day and mood belong to the HUD's parts.
  j["hour"] = DayClock::hourCount;
  j["minute"] = DayClock::minuteCount;
  j["day"] = nullptr;
  j["mood"] = nullptr;
  if (auto& hud = HudGroupObj::staticThis) {
    if (hud->dayClock.IsSet()) j["day"] = hud->dayClock->calenderDayNum;
    if (hud->emotionObj.IsSet()) j["mood"] = hud->emotionObj->emotionNumber;
  }
  j["hud"] = nullptr;
  j["dog"] = nullptr;
  j["iris"] = nullptr;
  j["grant"] = nullptr;
  j["music"] = nullptr;
  j["ambient"] = nullptr;
  j["paused"] = nullptr;
  j["help"] = nullptr;
  return j;
}

}  // namespace dw
