#include "app/Probe.h"

#include "platform/Audio.h"
#include "shell/HudGroupObj.h"
#include "time/DayClock.h"
#include "time/EmotionHUDObj.h"

namespace dw {
namespace {

nlohmann::json RecentSounds() {
  static size_t reported = 0;
  const auto& calls = Audio::Recorded();
  if (reported > calls.size()) reported = 0;  // the record was cleared
  nlohmann::json list = nlohmann::json::array();
  for (; reported < calls.size(); ++reported) {
    const AudioCall& c = calls[reported];
    if (c.op == "volume") continue;
    list.push_back(c.op == "stop" ? c.op : c.op + " " + c.clip);
  }
  return list;
}

}  // namespace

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
  // Audio director (audio): the track and loop now started, by kind name; and the sounds the
  // recording backend saw since the previous probe line ("once CLIP", "play CLIP", "stop").
  j["music"] = nullptr;
  j["ambient"] = nullptr;
  if (auto& hud = HudGroupObj::staticThis) {
    j["music"] = EnumName(hud->currentMusicType);
    j["ambient"] = EnumName(hud->currentAmbientType);
  }
  j["sounds"] = RecentSounds();
  j["paused"] = nullptr;
  j["help"] = nullptr;
  return j;
}

}  // namespace dw
