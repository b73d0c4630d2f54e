// What the player sees and hears when the household's mood moves: the change the meter really
// made (after its clamp), merged while young, gone after its time, silent with effects off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TimeHud.h"
#include "menus/OptionsMenu.h"
#include "persistence/Settings.h"
#include "platform/Audio.h"
#include "time/MoodChangeFloat.h"

namespace dw::test {
namespace {

// Drives the mood meter with SetEmotion and AddEmotion, then checks the floating label's text,
// place and fade and the recorded sounds. SetUp hangs a MoodChangeFloat with a one-second life and
// a 40-unit rise under the HUD's meter, and gives the controller an audio channel. The tests age a
// change with Step, so its age is the number of steps times their length.
class MoodChangeTest : public TimeHudTest {
 protected:
  void SetUp() override {
    TimeHudTest::SetUp();
    auto meterObj = hud.root->Find("Meter");
    auto change = NewObject("Change", meterObj.Get());
    change->template Add<UiRect>()->offset = {104, 46};
    auto label = change->Add<TextLabel>();
    floater = change->Add<MoodChangeFloat>();
    floater->label = label;
    floater->seconds = 1.0f;
    floater->rise = 40;
    change->SetActive(false);
    hud.meter->changeFloat = floater;
    hud.controller->audioSource = NewObject("Fx", hud.root.Get())->Add<AudioChannel>();
    Step();
    Audio::ClearRecorded();
  }
  std::vector<std::string> Onces() const {
    std::vector<std::string> out;
    for (auto& c : Audio::Recorded())
      if (c.op == "once") out.push_back(c.clip);
    return out;
  }
  std::string Text() const { return floater->label->text; }
  bool Visible() const { return hud.Shown("Meter/Change"); }
  Ref<MoodChangeFloat> floater;
};

TEST_F(MoodChangeTest, ShowsTheChangeTheMeterMadeWithItsSound) {
  struct Row {
    const char* name;
    int from, add;
    std::string text;  // empty: nothing shown
    std::vector<std::string> sounds;
  };
  const std::vector<Row> rows = {
      {"a gain", 70, 5, "+5", {"mood-up.ogg"}},
      {"a loss", 70, -1, "-1", {"mood-down.ogg"}},
      {"a gain cut at the top", 98, 5, "+2", {"mood-up.ogg"}},
      {"a loss cut at the bottom", 3, -10, "-3", {"mood-down.ogg"}},
      {"nothing left to gain", 100, 5, "", {}},
      {"no change", 50, 0, "", {}},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    // 200 steps of 0.02 s make 4 s, four times the label's life, so a row can't merge with the one
    // before.
    Step(200, 0.02f);  // the last one has gone
    Audio::ClearRecorded();
    // Sets the starting mood without a label or sound: going from 100 to 50 for the last row must
    // leave both empty. AddEmotion then clamps, so 98 + 5 stops at 100 and shows +2.
    hud.meter->SetEmotion(r.from);
    hud.meter->AddEmotion(r.add);
    EXPECT_EQ(Visible(), !r.text.empty());
    if (!r.text.empty()) {
      EXPECT_EQ(Text(), r.text);
      EXPECT_EQ(floater->label->color, r.add > 0 ? floater->gainColor : floater->lossColor);
    }
    EXPECT_EQ(Onces(), r.sounds);
  }
}

TEST_F(MoodChangeTest, RisesFadesAndHidesAfterItsTime) {
  hud.meter->AddEmotion(5);
  Step(25, 0.02f);  // half way
  auto rect = hud.root->Find("Meter/Change")->Get<UiRect>();
  EXPECT_LT(rect->offset.y, 46.0f);
  EXPECT_GT(rect->offset.y, 46.0f - 40);
  EXPECT_TRUE(Visible());
  // 40 steps in all, 0.8 s; the next 15 reach 1.1 s, past the end.
  Step(15, 0.02f);
  EXPECT_LT(floater->label->color.a, 1.0f) << "fades in its second half";
  Step(15, 0.02f);
  EXPECT_FALSE(Visible());
  EXPECT_FALSE(floater->Showing());
  EXPECT_FLOAT_EQ(rect->offset.y, 46.0f) << "back home for the next change";
}

TEST_F(MoodChangeTest, WithReducedMotionItStandsStillAndOnlyFades) {
  Settings::reducedMotion = true;
  hud.meter->AddEmotion(5);
  auto rect = hud.root->Find("Meter/Change")->Get<UiRect>();
  for (int i = 0; i < 3; ++i) {
    // Checked at 0.3, 0.6 and 0.9 s, so a rise during its life would show.
    Step(15, 0.02f);
    EXPECT_FLOAT_EQ(rect->offset.y, 46.0f);
  }
  EXPECT_LT(floater->label->color.a, 1.0f);
  Step(15, 0.02f);
  EXPECT_FALSE(Visible());
}

TEST_F(MoodChangeTest, QuickChangesOfOneSignAddUpAndAnOtherSignStartsAgain) {
  hud.meter->AddEmotion(5);
  // 0.2 s old, still in its first half, so the second +5 joins the first.
  Step(10, 0.02f);
  hud.meter->AddEmotion(5);
  EXPECT_EQ(Text(), "+10");
  hud.meter->AddEmotion(-1);
  EXPECT_EQ(Text(), "-1");
  Step(40, 0.02f);  // older than half its time: a new one starts
  hud.meter->AddEmotion(-2);
  EXPECT_EQ(Text(), "-2");
  // A merged change still plays its own sound: four calls, four clips.
  EXPECT_EQ(Onces(), (std::vector<std::string>{"mood-up.ogg", "mood-up.ogg", "mood-down.ogg", "mood-down.ogg"}));
}

TEST_F(MoodChangeTest, EffectsSwitchedOffShowTheChangeSilently) {
  OptionsMenu::sfxVolumeOn = false;
  hud.meter->AddEmotion(-4);
  EXPECT_EQ(Text(), "-4");
  EXPECT_TRUE(Onces().empty());
  // The switch is static and would outlive this test; a failed EXPECT doesn't return, so this line
  // is still reached.
  OptionsMenu::sfxVolumeOn = true;
}

}  // namespace
}  // namespace dw::test
