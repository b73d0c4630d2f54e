#include "app/Probe.h"

#include "menus/PauseMenu.h"
#include "platform/Enum.h"
#include "shell/HudGroupObj.h"
#include "time/DayClock.h"
#include "time/EmotionHUDObj.h"

namespace dw {

nlohmann::json GameProbe() {
  using nlohmann::json;
  json j = json::object();
  // Parts not in the game yet report null, so the line always has every key.
  // Game: shell (the clock keys stay here until the clock reports its own)
  auto& hud = HudGroupObj::staticThis;
  j["hour"] = DayClock::hourCount;
  j["minute"] = DayClock::minuteCount;
  j["day"] = hud && hud->dayClock ? json(hud->dayClock->calenderDayNum) : json(nullptr);
  j["mood"] = hud && hud->emotionObj ? json(hud->emotionObj->emotionNumber) : json(nullptr);
  j["hud"] = hud ? json(EnumName(HudGroupObj::currentState)) : json(nullptr);
  j["dog"] = nullptr;
  j["iris"] = nullptr;
  j["grant"] = nullptr;
  j["music"] = nullptr;
  j["ambient"] = nullptr;
  j["paused"] = hud && hud->pauseMenu ? json(hud->pauseMenu->Object().ActiveSelf()) : json(nullptr);
  j["help"] = hud && hud->helpPanel ? json(hud->helpPanel->ActiveSelf()) : json(nullptr);
  return j;
}

}  // namespace dw
