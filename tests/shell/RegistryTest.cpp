// The registry lists built at each load, the weekday switching of day-live objects, and the two
// small scene helpers that switch themselves off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "shell/DayLivePicker.h"
#include "shell/LoadWatcher.h"

namespace dw::test {
namespace {

using V = std::vector<std::string>;

V Names(const std::vector<Ref<SceneObject>>& list) {
  V out;
  for (auto& o : list) out.push_back(o->Name());
  return out;
}

std::string Picker(const std::string& flags = "") {
  return R"("components": [ { "type": "DayLivePicker")" + flags + " } ]";
}

// Roots in order; "SaveMe" and day-live objects at the root, one level down (registered) and two
// levels down (never registered); some of them authored inactive.
const std::string kRegistryRoots = R"(,
  { "name": "Shelf", "tag": "SaveMe", "children": [
      { "name": "Keys", "tag": "SaveMe" },
      { "name": "Lamp" },
      { "name": "Sock", "tag": "SaveMe", "active": false, "children": [
          { "name": "DeepBone", "tag": "SaveMe" } ] },
      { "name": "Ball", "tag": "SaveMe" } ] },
  { "name": "Garden", "children": [
      { "name": "Gate", )" + Picker(R"(, "liveMonday": false)") +
                                   R"( },
      { "name": "Hose", "tag": "SaveMe" },
      { "name": "Shed", "active": false, )" +
                                   Picker(R"(, "liveMonday": false, "liveTuesday": true)") + R"(,
        "children": [ { "name": "DeepPicker", )" +
                                   Picker(R"(, "liveMonday": false)") + R"( } ] } ] },
  { "name": "Whistle", )" + Picker(R"(, "liveMonday": false, "liveTuesday": false)") +
                                   R"( },
  { "name": "Bowl", "tag": "SaveMe" })";

TEST_F(ShellTest, RegistryTakesRootsAndDirectChildrenInSceneOrder) {
  LoadNamed("house", HudScene(kRegistryRoots));
  EXPECT_EQ(Names(Hud().saveObjList), (V{"Shelf", "Keys", "Sock", "Ball", "Hose", "Bowl"}));
  EXPECT_EQ(Names(Hud().dayLiveList), (V{"Gate", "Shed", "Whistle"}));
  // The log lists both in order, then the scene.
  V lines;
  for (auto& l : log.Lines())
    if (l.rfind(" saveObjList ", 0) == 0 || l.rfind(" dayLiveList ", 0) == 0 || l.rfind(" +++", 0) == 0)
      lines.push_back(l);
  EXPECT_EQ(lines, (V{" saveObjList Shelf", " saveObjList Keys", " saveObjList Sock", " saveObjList Ball",
                      " saveObjList Hose", " saveObjList Bowl", " dayLiveList Gate", " dayLiveList Shed",
                      " dayLiveList Whistle", " +++++++++++++ house"}));
}

TEST_F(ShellTest, RegistryIsRebuiltFromScratchOnEveryLoad) {
  LoadNamed("house", HudScene(kRegistryRoots));
  LoadNamed("empty", HudScene());
  EXPECT_TRUE(Hud().saveObjList.empty());
  EXPECT_TRUE(Hud().dayLiveList.empty());
}

TEST_F(ShellTest, RestoreSwitchesDayLiveObjectsForTheDayAndSoDoesTheDayChange) {
  LoadNamed("house", HudScene(kRegistryRoots));
  Step(2);  // Monday restore
  EXPECT_FALSE(Shown("Garden/Gate"));
  EXPECT_FALSE(Shown("Garden/Shed"));
  EXPECT_FALSE(Shown("Whistle"));
  EXPECT_TRUE(Shown("Garden/Shed/DeepPicker"));  // too deep to be switched

  // The day change applies the ending day (Monday), the morning the new one (Tuesday).
  Obj("Garden/Gate").SetActive(true);
  SetTime(23, 50);
  Step();
  ASSERT_EQ(State(), S::DAY_CHANGE);
  EXPECT_FALSE(Shown("Garden/Gate"));
  Step(3 * 60 + 2);
  ASSERT_EQ(State(), S::MORNING_STARTS);
  EXPECT_EQ(Hud().dayClock->calenderDayNum, 1);
  EXPECT_TRUE(Shown("Garden/Gate"));
  EXPECT_TRUE(Shown("Garden/Shed"));  // authored inactive, still found and switched on
  EXPECT_FALSE(Shown("Whistle"));
}

TEST_F(ShellTest, ToggleForDayTakesTheFlagOfTheDayIndex) {
  StartReady();
  auto obj = std::make_shared<SceneObject>("Picked");
  auto picker = obj->Add<DayLivePicker>();
  world->AddRoot(obj);
  EXPECT_EQ(obj->Tag(), HudGroupObj::dayLiveTag);
  bool DayLivePicker::*flags[] = {&DayLivePicker::liveMonday,    &DayLivePicker::liveTuesday,
                                  &DayLivePicker::liveWednesday, &DayLivePicker::liveThursday,
                                  &DayLivePicker::liveFriday,    &DayLivePicker::liveSaturday,
                                  &DayLivePicker::liveSunday};
  DayClock& clock = *Hud().dayClock;
  for (int day = 0; day < 7; ++day) {
    for (auto f : flags) (*picker).*f = true;
    (*picker).*flags[day] = false;
    clock.calenderDayNum = day;
    obj->SetActive(true);
    picker->ToggleForDay(clock);
    EXPECT_FALSE(obj->ActiveSelf()) << day;
    (*picker).*flags[day] = true;
    picker->ToggleForDay(clock);
    EXPECT_TRUE(obj->ActiveSelf()) << day;
  }
  // Outside 0..6 nothing changes, on or off.
  for (int day : {-1, 7, 9}) {
    for (auto f : flags) (*picker).*f = false;
    clock.calenderDayNum = day;
    obj->SetActive(true);
    picker->ToggleForDay(clock);
    EXPECT_TRUE(obj->ActiveSelf()) << day;
  }
}

TEST_F(ShellTest, LoadWatcherWaitsForBothCharactersToStart) {
  StartReady();
  auto watcher = world->AddRoot(std::make_shared<SceneObject>("Cover"));
  auto w = watcher->Add<LoadWatcher>();
  auto irisObj = std::make_shared<SceneObject>("Iris");
  auto grantObj = std::make_shared<SceneObject>("Grant");
  w->irisNPC = irisObj->Add<IrisNPC>();
  w->grantNPC = grantObj->Add<GrantNPC>();
  grantObj->SetActive(false);  // Grant starts himself once his object is switched on
  world->AddRoot(irisObj);
  world->AddRoot(grantObj);
  Step(3);
  EXPECT_TRUE(watcher->ActiveSelf());
  w->irisNPC->startCalled = true;
  Step();
  EXPECT_TRUE(watcher->ActiveSelf());  // Grant not started yet
  grantObj->SetActive(true);
  Step(2);
  EXPECT_TRUE(w->grantNPC->StartCalled());
  EXPECT_FALSE(watcher->ActiveSelf());
}

TEST_F(ShellTest, ShowInEditorObjectsAreOffInTheGame) {
  StartReady(R"(, { "name": "Marker", "components": [ { "type": "ShowInEditor" } ] })");
  EXPECT_FALSE(Shown("Marker"));
}

}  // namespace
}  // namespace dw::test
