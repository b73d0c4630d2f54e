#include "app/Probe.h"

#include "dog/DoorObj.h"
#include "dog/PickupObj.h"
#include "dog/PlayerDog.h"
#include "dog/SleepSpots.h"
#include "menus/PauseMenu.h"
#include "npc/GrantNPC.h"
#include "npc/IrisNPC.h"
#include "npc/ThoughtBubble.h"
#include "persistence/SettingsText.h"
#include "platform/Audio.h"
#include "platform/Enum.h"
#include "platform/Haptics.h"
#include "platform/Links.h"
#include "platform/PadRoute.h"
#include "platform/Ui.h"
#include "platform/UiFocus.h"
#include "platform/World.h"
#include "shell/DayCard.h"
#include "shell/HudGroupObj.h"
#include "shell/SoundCaptions.h"
#include "time/DayClock.h"
#include "time/EmotionHUDObj.h"
#include "tricks/TrainerHand.h"
#include "tricks/TrickGame.h"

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
  // Iris (npc): null until one has lived in this run; after her scene has gone the state she last
  // had (which the clock still reads), with present false and no position.
  j["iris"] = nullptr;
  if (auto& iris = IrisNPC::staticThis; iris.IsSet()) {
    const bool present = static_cast<bool>(iris);
    json ij = {{"present", present}, {"state", EnumName(iris->currentState)},
               {"x", nullptr},       {"y", nullptr},
               {"thought", nullptr}, {"speech", nullptr}};
    if (present) {
      Vec3 p = iris->Object().Position();
      ij["x"] = p.x;
      ij["y"] = p.y;
      ITEM_TYPE shown = iris->ShownThought();
      if (shown != ITEM_TYPE::NONE) ij["thought"] = EnumName(shown);
      std::string line = iris->ShownLine();
      if (!line.empty()) ij["speech"] = line;
    }
    j["iris"] = ij;
  }
  j["grant"] = nullptr;
  // Grant (npc): once one has lived, his state and place; "present" is false after his scene has
  // gone (the controller still reads the state he left with). "thought" is the item kind his
  // thought bubble shows, or null.
  if (auto& grant = GrantNPC::staticThis; grant.IsSet()) {
    const bool present = static_cast<bool>(grant);
    json x = nullptr, y = nullptr, thought = nullptr;
    if (present) {  // a removed Grant's object is gone with his scene
      Vec3 p = grant->Object().Position();
      x = p.x;
      y = p.y;
      if (grant->thoughtBubble && grant->thoughtBubble->Object().ActiveInHierarchy()) {
        auto& pictures = grant->thoughtBubble->itemList;
        for (size_t i = 0; i < pictures.size(); ++i)
          if (pictures[i] && pictures[i]->ActiveSelf()) thought = EnumName(static_cast<ITEM_TYPE>(i));
      }
    }
    j["grant"] = {
        {"present", present}, {"state", EnumName(grant->currentState)}, {"x", x}, {"y", y}, {"thought", thought}};
  }
  // Audio director (audio): the track and loop now started, by kind name; and the sounds the
  // recording backend saw since the previous probe line ("once CLIP", "play CLIP", "stop").
  j["music"] = hud ? json(EnumName(hud->currentMusicType)) : json(nullptr);
  j["ambient"] = hud ? json(EnumName(hud->currentAmbientType)) : json(nullptr);
  j["sounds"] = RecentSounds();
  j["paused"] = hud && hud->pauseMenu ? json(hud->pauseMenu->Object().ActiveSelf()) : json(nullptr);
  j["help"] = hud && hud->helpPanel ? json(hud->helpPanel->ActiveSelf()) : json(nullptr);
  // The day's end card while it is up: what it tells, by kind names, and the control that puts
  // it away (a tap anywhere on the screen does too).
  j["dayCard"] = nullptr;
  if (hud && hud->dayCard && hud->dayCard->Shown()) {
    const DayCard::Summary& s = hud->dayCard->Shows();
    auto names = [](const std::vector<ITEM_TYPE>& items) {
      json list = json::array();
      for (ITEM_TYPE k : items) list.push_back(EnumName(k));
      return list;
    };
    j["dayCard"] = {
        {"day", s.day},
        {"brought", {{"iris", names(s.broughtIris)}, {"grant", names(s.broughtGrant)}}},
        {"moodFrom", {{"iris", s.moodFromIris}, {"grant", s.moodFromGrant}}},
        {"mood", s.mood},
        {"nextDay", s.nextDay},
        {"morningChange", s.morningChange},
        {"line", s.line.text},
        {"speaker", EnumName(s.line.speaker)},
        {"dismiss", hud->dayCard->dismissButton ? json(hud->dayCard->dismissButton->Path()) : json(nullptr)}};
  }
  // The control the keyboard's focus is on, by object path (empty when none).
  j["focus"] = UiFocus::FocusedPath();
  // Gamepads: how many are connected, whether the last input came from one, the buzzes asked for
  // so far (deliveries), and the pad buttons the screen shows on its controls while one is in use.
  json glyphs = json::array();
  if (Gamepad::InUse() && Gamepad::Connected() > 0)
    for (Button* b : PadRoute::Carriers())
      glyphs.push_back({{"path", b->Object().Path()}, {"button", EnumName(b->padButton)}});
  j["pad"] = {{"connected", Gamepad::Connected()},
              {"inUse", Gamepad::InUse()},
              {"rumbles", Gamepad::RumblesAsked()},
              {"glyphs", glyphs}};
  // Trick game (tricks): its state, the group being played and the trick waiting for an answer.
  j["tricks"] = nullptr;
  if (auto& game = TrickGame::staticThis)
    j["tricks"] = {{"state", EnumName(game->currentState)},
                   {"group", game->trickGroupIndex},
                   {"trick", EnumName(game->trainerHand ? game->trainerHand->currentTrick : TrickGame::TRICKS::NONE)}};
  // What a player sees lying about (dog): every item on show, where it is and whether it is in the
  // dog's mouth; the doors with the scene each leads to, and the dog's bed. Bots steer by these.
  j["items"] = nullptr;
  j["places"] = nullptr;
  if (World::Exists() && PlayerDog::staticThis) {
    World& w = World::Current();
    json items = json::array();
    for (auto& item : w.FindAll<PickupObj>()) {
      Vec3 p = item->Object().Position();
      items.push_back({{"type", EnumName(item->itemType)},
                       {"x", p.x},
                       {"y", p.y},
                       {"inMouth", PlayerDog::staticThis->pickupMouthObj == item}});
    }
    j["items"] = items;
    json places = json::array();
    for (auto& door : w.FindAll<DoorObj>()) {
      Vec3 p = door->Object().Position();
      places.push_back({{"kind", "door"}, {"to", door->nextScene}, {"x", p.x}, {"y", p.y}});
    }
    for (auto& bed : w.FindAll<DogSleepObj>()) {
      Vec3 p = bed->Object().Position();
      places.push_back({{"kind", "dogBed"}, {"x", p.x}, {"y", p.y}});
    }
    j["places"] = places;
  }
  // Links (menus): every link the recording backend was asked to open in this run.
  j["links"] = Links::Recorded();
  // Settings (persistence): the live choices, as the settings file names them; the captions up
  // now (shell), oldest first; the buzzes asked for in this run, in milliseconds.
  json settings = json::object();
  for (const SettingsKey& k : SettingsText::Keys()) settings[k.name] = k.values[k.get()];
  j["settings"] = settings;
  j["captions"] = SoundCaptions::Showing();
  j["vibrations"] = Haptics::Recorded();
  // Labels of the last frame drawn with a larger text size that did not fit their rectangles.
  j["textOverflow"] = TextScale::Overflowing();
  return j;
}

}  // namespace dw
