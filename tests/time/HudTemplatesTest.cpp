// The shipped clock and mood-meter templates: every reference the parts need is wired, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixture.h"
#include "platform/Sprite.h"
#include "platform/TypeRegistry.h"
#include "platform/Ui.h"
#include "shell/HudGroupObj.h"
#include "time/ClockReal.h"
#include "time/ClockSundial.h"
#include "time/DayClock.h"
#include "time/EmotionHUDObj.h"
#include "time/TimeDayOverlay.h"

namespace dw::test {
namespace {

class HudTemplates : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The skip leaves SetUp before anything is loaded, and the test body does not run, so clock
    // and meter are never used while unset.
    if (!TypeRegistry::Instance().Find("UiRect")) GTEST_SKIP() << "the UI components are not registered yet";
    LoadJson(R"({ "objects": [
      { "name": "Canvas", "components": [ { "type": "Canvas" } ],
        "children": [ { "template": "DayClockHud" }, { "template": "EmotionMeter" } ] } ] })");
    clock = world->Find("Canvas/DayClockHud")->Get<DayClock>();
    meter = world->Find("Canvas/EmotionMeter")->Get<EmotionHUDObj>();
  }
  Ref<DayClock> clock;
  Ref<EmotionHUDObj> meter;
};

// ASSERT guards the sizes and references that later lines depend on, since going on would
// dereference an empty one; plain EXPECT lets the remaining displays still be reported.
TEST_F(HudTemplates, DayClockHasEveryDisplay) {
  ASSERT_TRUE(clock);
  EXPECT_TRUE(clock->timeText);
  EXPECT_TRUE(clock->dayText);
  ASSERT_EQ(clock->dayList.size(), 6u);
  for (auto& d : clock->dayList) EXPECT_TRUE(d);
  ASSERT_EQ(clock->dayOverlayList.size(), 4u);
  // This is a copy, so adding the two change overlays puts all six through the same sprite check
  // while the clock's own list keeps its four.
  std::vector<Ref<TimeDayOverlay>> overlays = clock->dayOverlayList;
  overlays.push_back(clock->nightChangeOverlay);
  overlays.push_back(clock->morningChangeOverlay);
  for (auto& o : overlays) {
    ASSERT_TRUE(o);
    auto sprite = o->Object().Get<Sprite>();
    ASSERT_TRUE(sprite) << o->Object().Name();
    EXPECT_FALSE(sprite->sprite.empty());
  }
  // The night picture fades to reveal the morning one, so it must be drawn above it.
  EXPECT_GT(clock->nightChangeOverlay->Object().Get<Sprite>()->sortingOrder,
            clock->morningChangeOverlay->Object().Get<Sprite>()->sortingOrder);
  EXPECT_EQ(clock->minuteIncrement, 5);
  EXPECT_FLOAT_EQ(clock->minuteTimeMax, 1.0f);

  ASSERT_TRUE(clock->clockHUD);
  const ClockReal& face = *clock->clockHUD;
  EXPECT_EQ(face.clockFacePictures.size(), 4u);
  ASSERT_EQ(face.sundialList.size(), 11u);
  for (auto& s : face.sundialList) EXPECT_TRUE(s && s->Get<ClockSundial>());
  EXPECT_TRUE(face.hoursHand);
  EXPECT_TRUE(face.minutesHand);
}

TEST_F(HudTemplates, ClockShowsOnePictureOfEachKindOnceStarted) {
  // The time is static state of DayClock and is set before the step, so the displays are worked
  // out from 13:30. The text uses twelve hours without a leading zero: 13 - 12 gives "1:30".
  DayClock::hourCount = 13;
  DayClock::minuteCount = 30;
  Step();
  // Counts the direct children that are active themselves. Expecting exactly 1 catches both a
  // blank display and two pictures left on together.
  auto shown = [&](const std::string& path) {
    int n = 0;
    for (auto& c : world->Find(path)->Children()) n += c->ActiveSelf() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(shown("Canvas/DayClockHud/Days"), 1);
  EXPECT_EQ(shown("Canvas/DayClockHud/Tints"), 1);
  EXPECT_EQ(shown("Canvas/DayClockHud/Clock/Faces"), 1);
  EXPECT_EQ(shown("Canvas/DayClockHud/Sundial"), 1);
  // At 13:30 no change of day is running, so the night picture has to be off or it would cover the
  // tint.
  EXPECT_FALSE(world->Find("Canvas/DayClockHud/NightChange")->ActiveSelf());
  EXPECT_EQ(clock->timeText->text, "1:30");
}

TEST_F(HudTemplates, MoodMeterHasSevenIconsAndBarsInRangeOrder) {
  ASSERT_TRUE(meter);
  // The icon list is filled when the meter starts, so the step must come before its size is
  // checked; the bars are wired by the template.
  Step();
  ASSERT_EQ(meter->emotionIconList.size(), 7u);
  ASSERT_EQ(meter->emotionBarList.size(), 7u);
  for (size_t i = 0; i < 7; ++i) {
    ASSERT_TRUE(meter->emotionBarList[i]);
    // Icon and bar of a range share a name, so a reordering in the file shows here.
    EXPECT_EQ(meter->emotionIconList[i]->Name(), meter->emotionBarList[i]->Object().Name());
  }
  // Matching names alone would still pass if icons and bars were both reordered in the same way,
  // so the two ends are pinned as well.
  EXPECT_EQ(meter->emotionIconList[0]->Name(), "VerySad");
  EXPECT_EQ(meter->emotionIconList[6]->Name(), "VeryHappy");
  EXPECT_EQ(meter->emotionNumText->text, "70");
  // The starting level 70 lies in 61 to 80, which is index 4 counting from the saddest range.
  EXPECT_TRUE(meter->emotionIconList[4]->ActiveSelf());
}

}  // namespace
}  // namespace dw::test
