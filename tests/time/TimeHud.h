// A HUD with a day clock and a mood meter built in code, with a stand-in controller that only
// publishes them (the clock and meter reach each other through HudGroupObj::staticThis).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Fixture.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/Ui.h"
#include "shell/HudGroupObj.h"
#include "time/ClockReal.h"
#include "time/DayClock.h"
#include "time/EmotionHUDObj.h"
#include "time/TimeDayOverlay.h"

namespace dw::test {

std::shared_ptr<SceneObject> NewObject(const std::string& name, SceneObject* parent = nullptr);

struct TimeHud {
  Ref<SceneObject> root;
  Ref<DayClock> clock;
  Ref<ClockReal> face;
  Ref<EmotionHUDObj> meter;
  // Not in the world: only staticThis and its two parts. Tests reset staticThis in TearDown.
  std::shared_ptr<HudGroupObj> controller;

  // Builds the HUD as a root of the live world. minuteTimeMax is the clock's seconds per step.
  static TimeHud Build(World& world, float minuteTimeMax = 1.0f);

  bool Shown(const std::string& path) const;  // active flag of the object at path below root
  // Names of the shown children of the object at path, in child order.
  std::vector<std::string> ShownChildren(const std::string& path) const;
  float NightAlpha() const;
  std::string TimeText() const;
  std::string DayText() const;
};

// A world with the HUD built; statics reset around each test.
class TimeHudTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    hud = TimeHud::Build(*world);
  }
  void TearDown() override {
    hud = {};
    HudGroupObj::staticThis = {};
    WorldTest::TearDown();
  }
  TimeHud hud;
};

// Sets the class-wide time.
inline void SetTime(int hour, int minute) {
  DayClock::hourCount = hour;
  DayClock::minuteCount = minute;
}
inline std::string Clock() {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d:%02d", DayClock::hourCount, DayClock::minuteCount);
  return buf;
}

}  // namespace dw::test
