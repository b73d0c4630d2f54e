// A small household for Iris's tests: the HUD, a five-node graph (front door, hall, room, a bed
// node, a cave), her bed, front door, vase, whistle and remover, a dog bed, the dog, one carryable
// item and Iris herself from her shipped template. The clock is paused; tests set the time.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../shell/ShellFixture.h"
#include "dog/DelayedRemove.h"
#include "dog/PickupObj.h"
#include "dog/PlayerDog.h"
#include "npc/GrantNPC.h"
#include "npc/IrisNPC.h"
#include "npc/TextBubble.h"
#include "npc/ThoughtBubble.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"

namespace dw {
inline void PrintTo(IrisNPC::STATES s, std::ostream* os) { *os << EnumName(s); }
}  // namespace dw

namespace dw::test {

using IS = IrisNPC::STATES;

inline std::string IrisHousehold(bool caveWalk = false) {
  return HudScene(std::string(R"(,
    { "name": "Paths", "children": [
      { "name": "Door", "position": [0, 0, 0], "components": [ { "type": "PathNode",
          "nodeConnections": [ { "ref": "Paths/Hall" } ], "stayTimeMin": 1, "stayTimeMax": 1, "specialAttribute": "FRONT_DOOR" } ] },
      { "name": "Hall", "position": [6, 0, 0], "components": [ { "type": "PathNode",
          "nodeConnections": [ { "ref": "Paths/Door" }, { "ref": "Paths/Room" }, { "ref": "Paths/BedNode" } ] } ] },
      { "name": "Room", "position": [12, 0, 0], "components": [ { "type": "PathNode",
          "nodeConnections": [ { "ref": "Paths/Hall" }, { "ref": "Paths/Cave" } ], "stayTimeMin": 1, "stayTimeMax": 1 } ] },
      { "name": "BedNode", "position": [6, 6, 6], "components": [ { "type": "PathNode",
          "nodeConnections": [ { "ref": "Paths/Hall" } ], "stayTimeMin": 1, "stayTimeMax": 1, "specialAttribute": "BED" } ] },
      { "name": "Cave", "position": [18, 0, 0], "components": [ { "type": "PathNode",
          "nodeConnections": [ { "ref": "Paths/Room" } ], "specialAttribute": "CAVE" } ] } ] },
    { "name": "Bed", "position": [8, 7, 7], "components": [ { "type": "BedSleepObj", "exitPos": { "ref": "Bed/Exit" } } ],
      "children": [ { "name": "Exit", "position": [-1, -1, 0] } ] },
    { "name": "FrontDoor", "components": [ { "type": "DoorObj", "nextScene": "" } ] },
    { "name": "Vase", "position": [10, 6, 6], "components": [ { "type": "FlowerVase",
        "flowerList": [ { "ref": "Vase/F1" }, { "ref": "Vase/F2" }, { "ref": "Vase/F3" } ] } ],
      "children": [ { "name": "F1", "active": false }, { "name": "F2", "active": false }, { "name": "F3", "active": false } ] },
    { "name": "Whistle" },
    { "name": "Remover", "components": [ { "type": "DelayedRemove" } ] },
    { "name": "DogBed", "tag": "dogBed", "position": [40, 10, 10], "components": [ { "type": "DogSleepObj" } ] },
    { "name": "Thing", "tag": "SaveMe", "layer": "Items", "position": [60, 0, 0], "components": [
        { "type": "BoxCollider", "size": [0.8, 0.8], "isTrigger": true }, { "type": "PickupObj", "itemType": "KEYS" } ] },
    { "template": "Dog", "position": [30, 0, 0] },
    { "template": "Iris", "position": [8, 7, 7], "set": { ".": {
        "PathManager": { "pathNodeGroup": { "ref": "/Paths" } },
        "IrisNPC": { "myBed": { "ref": "/Bed" }, "frontDoor": { "ref": "/FrontDoor" },
          "frontDoorPathNode": { "ref": "/Paths/Door" }, "bedPathNode": { "ref": "/Paths/BedNode" },
          "cavePathNode": { "ref": "/Paths/Cave" }, "flowersVase": { "ref": "/Vase" },
          "whistleObj": { "ref": "/Whistle" }, "delayedRemove": { "ref": "/Remover" },
          "caveEndingWalk": )") +
                  (caveWalk ? "true" : "false") + R"( } } } })");
}

class IrisTest : public ShellTest {
 protected:
  static constexpr float dt = 0.25f;  // exact in binary, so "more than 2 s" falls on a known frame

  // Loads the household under a scene name and runs the two frames of its load; the first-time
  // help is taken as already seen, so the game is not held.
  void LoadHousehold(const std::string& sceneName = "house", bool caveWalk = false) {
    LoadNamed(sceneName, IrisHousehold(caveWalk));
    if (HudGroupObj::staticThis) {
      Hud().playerProgress = 1;
      Hud().audioClipsMusic = {"day", "night", "ready"};  // so the track asked for is recorded
    }
    Step(2, dt);
    ASSERT_TRUE(IrisNPC::staticThis);
    Hud().dayClock->SetPaused(true);
    SetTime(7, 0);
  }
  IrisNPC& Iris() { return *IrisNPC::staticThis; }
  PlayerDog& Dog() { return *PlayerDog::staticThis; }
  Ref<PathNode> Node(const std::string& name) { return world->Find("Paths/" + name)->Get<PathNode>(); }
  static std::string NameOf(const Ref<PathNode>& n) { return n ? n->Object().Name() : "none"; }
  int Mood() { return Hud().emotionObj->emotionNumber; }
  void SetDay(int d) { Hud().dayClock->calenderDayNum = d; }
  // Puts her in a state as if it had just been entered (entry actions are the tests' own setup).
  void Put(IS s) {
    Iris().currentState = s;
    Iris().currentStateTime = 0;
  }
  std::string Line() { return Iris().ShownLine(); }
  void ClearLine() { Iris().textBubble->Object().SetActive(false); }
  bool Thinking() { return Iris().thoughtBubble->Object().ActiveSelf(); }
  Vec2 IrisAt() { return Iris().Object().Position().XY(); }

  // The dog, standing at `at`, takes a thing of this kind in its mouth.
  Ref<PickupObj> GiveDog(ITEM_TYPE kind, Vec2 at = {30, 0}) {
    auto thing = world->Find("Thing");
    thing->SetActive(true);
    auto item = thing->Get<PickupObj>();
    item->itemType = kind;
    item->UnhookPlayer();
    Dog().Object().SetPosition({at.x, at.y, at.y});
    Dog().TryPickupObj(thing->Get<Collider>());
    EXPECT_TRUE(Dog().pickupMouthObj) << "the dog could not take " << EnumName(kind);
    return item;
  }
  // The dog carrying its item walks into her.
  void Bump() {
    Contact c;
    c.object = Dog().ObjectRef();
    Iris().CollisionEntered(c);
  }
  // A stand-in scene the household can load by name (training, rescue).
  void ProvideScene(const std::string& name) {
    namespace fs = std::filesystem;
    fs::path dir = dw::test::TestTempDir() / ("dogweek-iris-scenes-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / (name + ".json")) << R"({ "objects": [ { "name": "StandIn" } ] })";
    loader->AddSceneDir(dir.string());
  }
  Ref<GrantNPC> AddGrant(GrantNPC::STATES s) {
    auto g = AddLive<GrantNPC>("Grant");
    g->currentState = s;
    g->SetEnabled(false);  // only his state is read here
    return g;
  }
};

}  // namespace dw::test
