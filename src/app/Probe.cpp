#include "app/Probe.h"

#include "dog/PickupObj.h"
#include "dog/PlayerDog.h"
#include "menus/PauseMenu.h"
#include "platform/Audio.h"
#include "platform/Enum.h"
#include "platform/World.h"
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
  if (auto& clockHud = HudGroupObj::staticThis) {
    if (clockHud->dayClock.IsSet()) j["day"] = clockHud->dayClock->calenderDayNum;
    if (clockHud->emotionObj.IsSet()) j["mood"] = clockHud->emotionObj->emotionNumber;
  }
  j["hud"] = nullptr;
  // Dog (dog): its state, where it stands and the kind of item in its mouth.
  // Game: shell
  auto& hud = HudGroupObj::staticThis;
  j["hud"] = hud ? json(EnumName(HudGroupObj::currentState)) : json(nullptr);
  j["dog"] = nullptr;
  if (auto& dog = PlayerDog::staticThis) {
    Vec3 p = dog->Object().Position();
    j["dog"] = {{"state", EnumName(dog->currentState)},
                {"x", p.x},
                {"y", p.y},
                {"mouth", EnumName(dog->pickupMouthObj ? dog->pickupMouthObj->itemType : ITEM_TYPE::NONE)}};
  }
  j["iris"] = nullptr;
  j["grant"] = nullptr;
  // Audio director (audio): the track and loop now started, by kind name; and the sounds the
  // recording backend saw since the previous probe line ("once CLIP", "play CLIP", "stop").
  j["music"] = hud ? json(EnumName(hud->currentMusicType)) : json(nullptr);
  j["ambient"] = hud ? json(EnumName(hud->currentAmbientType)) : json(nullptr);
  j["sounds"] = RecentSounds();
  j["paused"] = hud && hud->pauseMenu ? json(hud->pauseMenu->Object().ActiveSelf()) : json(nullptr);
  j["help"] = hud && hud->helpPanel ? json(hud->helpPanel->ActiveSelf()) : json(nullptr);
  return j;
}

}  // namespace dw
