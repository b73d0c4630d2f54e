// The mood meter: clamping, ranges, icons, bars and the number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TimeHud.h"

namespace dw::test {
namespace {

class EmotionMeterTest : public TimeHudTest {
 protected:
  void SetUp() override {
    TimeHudTest::SetUp();
    Step();  // the meter takes its icons when it starts
  }
  // The index is a range number, 4 for the starting level. operator[] does no bounds check, so bar
  // must stay within the list, 0 to 6 in this rig.
  float Fill(int bar) const { return hud.meter->emotionBarList[static_cast<size_t>(bar)]->fillAmount; }
};

// SetUp sets no level, so 70 is the meter's own starting value. It lies in the range 61 to 80,
// number 4, and fills (70 - 60) / 20 = 0.5 of that bar.
TEST_F(EmotionMeterTest, StartsAt70WithItsIconsTakenFromTheGroup) {
  EXPECT_EQ(hud.meter->emotionIconList.size(), 7u);
  EXPECT_EQ(hud.meter->emotionNumText->text, "70");
  EXPECT_EQ(hud.ShownChildren("Meter/Icons"), std::vector<std::string>{"I4"});
  EXPECT_EQ(hud.ShownChildren("Meter/Bars"), std::vector<std::string>{"B4"});
  EXPECT_FLOAT_EQ(Fill(4), 0.5f);
}

TEST_F(EmotionMeterTest, LevelPicksOneIconOneBarAndItsFill) {
  struct Row {
    int level;
    EmotionHUDObj::EMOTION_TYPES range;
    float fill;
  };
  using E = EmotionHUDObj::EMOTION_TYPES;
  // The rows sit mostly on range edges. A range excludes its lower bound and includes its upper
  // one, and the fill is the distance from that bound over the range's width: 61 gives 1/20 =
  // 0.05, 11 gives 1/10 = 0.1, and 60 still fills the neutral bar completely. Level 0 has no range
  // below it, so it shows the lowest bar empty.
  const Row rows[] = {
      {70, E::SORT_OF_HAPPY, 0.5f}, {61, E::SORT_OF_HAPPY, 0.05f}, {60, E::NEUTRAL, 1.0f},    {41, E::NEUTRAL, 0.05f},
      {40, E::SORT_OF_SAD, 1.0f},   {21, E::SORT_OF_SAD, 0.05f},   {20, E::SAD, 1.0f},        {11, E::SAD, 0.1f},
      {10, E::VERY_SAD, 1.0f},      {1, E::VERY_SAD, 0.1f},        {0, E::VERY_SAD, 0.0f},    {81, E::HAPPY, 0.1f},
      {90, E::HAPPY, 1.0f},         {91, E::VERY_HAPPY, 0.1f},     {100, E::VERY_HAPPY, 1.0f}};
  for (const auto& r : rows) {
    hud.meter->SetEmotion(r.level);
    // The enum value doubles as the index into icons and bars, so renumbering EMOTION_TYPES
    // without reordering both lists breaks this test.
    const int i = static_cast<int>(r.range);
    const std::string n = std::to_string(i);
    EXPECT_EQ(hud.meter->CurrentRange(), r.range) << r.level;
    // Comparing the whole list of shown children also proves that the icon of the previous row was
    // hidden again.
    EXPECT_EQ(hud.ShownChildren("Meter/Icons"), std::vector<std::string>{"I" + n}) << r.level;
    EXPECT_EQ(hud.ShownChildren("Meter/Bars"), std::vector<std::string>{"B" + n}) << r.level;
    EXPECT_NEAR(Fill(i), r.fill, 1e-6f) << r.level;
    EXPECT_EQ(hud.meter->emotionNumText->text, std::to_string(r.level));
  }
}

TEST_F(EmotionMeterTest, ChangesAreClampedToZeroAndHundred) {
  struct Row {
    int from;
    bool add;  // AddEmotion(amount) or SetEmotion(amount)
    int amount, result;
  };
  // Each starting level is already within 0 to 100, so the first SetEmotion leaves it unchanged
  // and only the second call can clamp: 20 - 35 = -15 becomes 0, and 98 + 5 = 103 becomes 100.
  const Row rows[] = {{20, true, -35, 0}, {98, true, 5, 100},   {50, true, -50, 0}, {50, true, 50, 100},
                      {70, true, 0, 70},  {0, false, 250, 100}, {50, false, -4, 0}, {50, false, 33, 33}};
  for (const auto& r : rows) {
    hud.meter->SetEmotion(r.from);
    if (r.add)
      hud.meter->AddEmotion(r.amount);
    else
      hud.meter->SetEmotion(r.amount);
    EXPECT_EQ(hud.meter->emotionNumber, r.result) << r.from << (r.add ? " + " : " set ") << r.amount;
    EXPECT_EQ(hud.meter->emotionNumText->text, std::to_string(r.result));
  }
}

TEST_F(EmotionMeterTest, GameResetAndLoadedLevels) {
  hud.meter->SetEmotion(3);
  hud.meter->GameReset();
  EXPECT_EQ(hud.meter->emotionNumber, 70);
  EXPECT_EQ(hud.ShownChildren("Meter/Icons"), std::vector<std::string>{"I4"});
  EXPECT_FLOAT_EQ(Fill(4), 0.5f);

  // Writing the field directly skips the redraw, so text and icon change only when FinishLoadData
  // runs. 42 falls in 41 to 60, hence icon 3.
  hud.meter->emotionNumber = 42;  // as a save file writes it
  hud.meter->FinishLoadData();
  EXPECT_EQ(hud.meter->emotionNumText->text, "42");
  EXPECT_EQ(hud.ShownChildren("Meter/Icons"), std::vector<std::string>{"I3"});

  hud.meter->emotionNumber = 5000;  // a damaged save never shows an impossible level
  hud.meter->FinishLoadData();
  EXPECT_EQ(hud.meter->emotionNumber, 100);
  EXPECT_EQ(hud.ShownChildren("Meter/Icons"), std::vector<std::string>{"I6"});
}

}  // namespace
}  // namespace dw::test
