// The end of the day with a real Grant in the scene: the day changes as soon as the whole household
// is asleep for the night, and at 23:50 whoever is still awake is put to bed.
#include <gtest/gtest.h>

#include <string>

#include "ShellFixture.h"
#include "dog/SleepSpots.h"

namespace dw::test {
namespace {

using G = GrantNPC::STATES;

// Grant with a hall, the front door and his bed, as extra scene roots.
const std::string kGrantRoots = R"(,
  { "name": "Paths", "children": [
      { "name": "Door", "position": [0, 0, 0], "components": [ { "type": "PathNode",
          "nodeConnections": [ { "ref": "Paths/Hall" } ], "specialAttribute": "FRONT_DOOR" } ] },
      { "name": "Hall", "position": [4, 0, 0], "components": [ { "type": "PathNode",
          "nodeConnections": [ { "ref": "Paths/Door" }, { "ref": "Paths/Bed" } ] } ] },
      { "name": "Bed", "position": [4, 4, 4], "components": [ { "type": "PathNode",
          "nodeConnections": [ { "ref": "Paths/Hall" } ], "stayTimeMin": 1, "stayTimeMax": 1,
          "specialAttribute": "BED" } ] } ] },
  { "name": "GrantBed", "position": [5, 5, 5], "components": [ { "type": "BedSleepObj", "exitPos": { "ref": "GrantBed/Exit" } } ],
    "children": [ { "name": "Exit", "position": [-1, -1, 0] } ] },
  { "name": "Grant", "position": [4, 0, 0], "components": [
      { "type": "PathManager", "pathNodeGroup": { "ref": "Paths" } },
      { "type": "GrantNPC", "myBed": { "ref": "GrantBed" }, "frontDoorPathNode": { "ref": "Paths/Door" },
        "bedPathNode": { "ref": "Paths/Bed" } } ] })";

class HouseholdEndOfDay : public ShellTest {
 protected:
  void Prepare() {
    StartReady(kGrantRoots);
    grant = GrantNPC::staticThis;
    // Iris stands in with just her state: her object is off, so only what a test sets counts.
    auto irisObj = std::make_shared<SceneObject>("Iris");
    irisObj->SetActive(false);
    iris = irisObj->Add<IrisNPC>();
    world->AddRoot(irisObj);
    IrisNPC::staticThis = iris;
    dog = AddLive<PlayerDog>("Dog");
  }
  Ref<GrantNPC> grant;
  Ref<IrisNPC> iris;
  Ref<PlayerDog> dog;
};

TEST_F(HouseholdEndOfDay, TheDayChangesAsSoonAsGrantTooIsAsleepForTheNight) {
  Prepare();
  ASSERT_TRUE(grant);
  iris->currentState = IrisNPC::STATES::BEDTIME_SLEEPING;
  dog->currentState = PlayerDog::STATES::SLEEPING;
  SetTime(20, 55);
  grant->SetAfterTraining();  // home for the evening, standing at the door
  ASSERT_EQ(grant->currentState, G::IDLE);
  SetTime(21, 0);
  int frames = 0;
  while (!grant->IsSleeping() && frames < 60 * 30) {
    Step();
    ++frames;
    // pyjamas and the morning-style lie-in do not count: only the night's sleep
    if (!grant->IsSleeping()) {
      ASSERT_EQ(State(), S::READY) << EnumName(grant->currentState);
    }
  }
  ASSERT_TRUE(grant->IsSleeping()) << EnumName(grant->currentState);
  EXPECT_LT(DayClock::hourCount, 22);  // he went to bed by himself, not at 22:00 wherever he was
  Step();
  EXPECT_EQ(State(), S::DAY_CHANGE);
}

TEST_F(HouseholdEndOfDay, AtTenToMidnightWhoeverIsAwakeIsPutToBedAndTheNextDayStartsFresh) {
  struct Case {
    const char* who;
    bool irisAwake;
  };
  for (const auto& c : {Case{"Grant awake", false}, Case{"Iris awake", true}}) {
    SCOPED_TRACE(c.who);
    Restart();
    Prepare();
    iris->currentState = c.irisAwake ? IrisNPC::STATES::IDLE : IrisNPC::STATES::BEDTIME_SLEEPING;
    dog->currentState = PlayerDog::STATES::SLEEPING;
    grant->SetAfterTraining();
    if (c.irisAwake) {
      grant->StartSleeping();
    } else {
      grant->currentState = G::GONE_TO_WORK;  // kept out all evening
    }
    SetTime(23, 50);
    Step();
    ASSERT_EQ(State(), S::DAY_CHANGE);
    EXPECT_TRUE(grant->IsSleeping());
    EXPECT_TRUE(iris->IsSleeping());

    Step(60 * 5);  // the day-change pictures, then the morning
    ASSERT_EQ(State(), S::READY);
    EXPECT_EQ(Hud().dayClock->calenderDayNum, 1);
    EXPECT_EQ(grant->currentState, G::SLEEPING);  // back in bed for the new morning, until 6:45
    EXPECT_FALSE(grant->hasLeftForWork);
    EXPECT_FALSE(grant->timeForBed);
    EXPECT_FALSE(grant->IsSleeping());
  }
}

}  // namespace
}  // namespace dw::test
