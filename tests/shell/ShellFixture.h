// A small controller scene built in code: the HUD root with the parts the controller switches,
// and helpers to load it under a chosen scene name and to read the controller's state.
#pragma once
#include <ostream>
#include <string>

#include "Fixture.h"
#include "dog/PlayerDog.h"
#include "dog/TouchDot.h"
#include "menus/PauseMenu.h"
#include "npc/GrantNPC.h"
#include "npc/IrisNPC.h"
#include "persistence/SaveSystem.h"
#include "platform/Enum.h"
#include "platform/Systems.h"
#include "platform/Time.h"
#include "shell/HudGroupObj.h"
#include "time/DayClock.h"
#include "time/EmotionHUDObj.h"

namespace dw {
// Failure messages name the state.
inline void PrintTo(HudGroupObj::STATES s, std::ostream* os) { *os << EnumName(s); }
}  // namespace dw

namespace dw::test {

using S = HudGroupObj::STATES;

// The HUD as a root object; `extraRoots` are appended to the scene's objects (comma first).
inline std::string HudScene(const std::string& extraRoots = "", const std::string& hudName = "Hud") {
  const std::string h = hudName;
  return R"({ "objects": [
    { "name": ")" +
         h + R"(", "components": [ { "type": "HudGroupObj",
        "containerObj": { "ref": ")" +
         h + R"(/Container" },
        "helpPanel": { "ref": ")" +
         h + R"(/Container/Help" },
        "coverObj": { "ref": ")" +
         h + R"(/Container/Cover" },
        "dayClock": { "ref": ")" +
         h + R"(/Container/Clock" },
        "emotionObj": { "ref": ")" +
         h + R"(/Container/Meter" },
        "alertComingHome": { "ref": ")" +
         h + R"(/Container/Alert" },
        "pauseMenu": { "ref": ")" +
         h + R"(/Container/Pause" },
        "pauseButtonReg": { "ref": ")" +
         h + R"(/Container/PauseReg" },
        "pauseButtonTrick": { "ref": ")" +
         h + R"(/Container/PauseTrick" },
        "quitConfirm": { "ref": ")" +
         h + R"(/QuitAsk" } } ],
      "children": [ { "name": "Container", "children": [
        { "name": "Clock", "components": [ { "type": "DayClock",
            "nightChangeOverlay": { "ref": ")" +
         h + R"(/Container/Clock/Night" },
            "morningChangeOverlay": { "ref": ")" +
         h + R"(/Container/Clock/Morning" } } ],
          "children": [ { "name": "Night", "components": [ { "type": "TimeDayOverlay" } ] },
                        { "name": "Morning", "components": [ { "type": "TimeDayOverlay" } ] } ] },
        { "name": "Meter", "components": [ { "type": "EmotionHUDObj" } ] },
        { "name": "Cover", "active": false },
        { "name": "Help", "active": false, "components": [ { "type": "HelpPanel" } ] },
        { "name": "Pause", "active": false, "components": [ { "type": "PauseMenu" } ] },
        { "name": "Alert" },
        { "name": "PauseReg" },
        { "name": "PauseTrick", "active": false } ] },
        { "name": "QuitAsk", "active": false } ] })" +
         extraRoots + " ] }";
}

class ShellTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The clock's and meter's own registration comes with them; until then the tests add it.
    auto& reg = TypeRegistry::Instance();
    if (!reg.Find("DayClock")) reg.Register<DayClock>("DayClock");
    if (!reg.Find("EmotionHUDObj")) reg.Register<EmotionHUDObj>("EmotionHUDObj");
  }
  // Loads the HUD scene and runs the two frames of the first load, ending in READY.
  void StartReady(const std::string& extraRoots = "", const std::string& name = "house") {
    LoadNamed(name, HudScene(extraRoots));
    Step(2);
    ASSERT_EQ(State(), S::READY);
  }
  // A fresh run: new world, statics back to their start values (for tables of whole runs).
  void Restart() {
    world.reset();
    ResetAllStatics();
    world = std::make_unique<World>();
    world->SetLoader(loader);
    InstallSystems(*world);
  }
  HudGroupObj& Hud() { return *HudGroupObj::staticThis; }
  static S State() { return HudGroupObj::currentState; }
  static std::string StateName() { return EnumName(HudGroupObj::currentState); }
  SceneObject& Obj(const std::string& path) { return *world->Find(path); }
  bool Shown(const std::string& path) { return world->Find(path)->ActiveSelf(); }
  static void SetTime(int h, int m) {
    DayClock::hourCount = h;
    DayClock::minuteCount = m;
  }
  // A character or dog built in code and published as the live one.
  template <class T>
  Ref<T> AddLive(const std::string& name) {
    auto o = std::make_shared<SceneObject>(name);
    auto part = o->Add<T>();
    world->AddRoot(o);
    T::staticThis = part;
    return part;
  }
};

}  // namespace dw::test
