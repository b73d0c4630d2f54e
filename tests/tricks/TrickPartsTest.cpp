// The trick game's helpers on their own: the praise pop-up's words and the day rule that gives a
// group a random list.
#include <gtest/gtest.h>

#include <set>

#include "TrickFixture.h"
#include "platform/Random.h"

namespace dw::test {
namespace {

class PraisePanel : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    LoadJson(R"({ "objects": [ { "name": "Praise", "active": false,
        "components": [ { "type": "GoodTextPanel", "goodText": { "ref": "Praise/Text" } } ],
        "children": [ { "name": "Text", "components": [ { "type": "TextLabel" } ] } ] } ] })");
    panel = world->Find("Praise")->Get<GoodTextPanel>();
  }
  std::string Word() { return world->Find("Praise/Text")->Get<TextLabel>()->text; }
  bool Up() { return world->Find("Praise")->ActiveSelf(); }
  Ref<GoodTextPanel> panel;
};

TEST_F(PraisePanel, WordsGoRoundOnePerClosedPopUp) {
  for (const char* word : {"Good!", "Super!", "Great!", "Nice!", "Good!"}) {
    panel->TurnOn();
    EXPECT_TRUE(Up());
    EXPECT_EQ(Word(), word);
    Step(7, kDt);
    EXPECT_TRUE(Up()) << "0.875 s";
    Step(1, kDt);
    EXPECT_FALSE(Up()) << "1.0 s is its time";
  }
}

TEST_F(PraisePanel, ASecondAnswerWhileShownKeepsTheWordAndRestartsTheSecond) {
  panel->TurnOn();
  Step(4, kDt);
  panel->TurnOn();
  EXPECT_EQ(Word(), "Good!");
  Step(7, kDt);
  EXPECT_TRUE(Up());
  Step(1, kDt);
  EXPECT_FALSE(Up());
  panel->TurnOn();
  EXPECT_EQ(Word(), "Super!");
}

// When a group trades its authored list for five random tricks.
class RandomGroups : public TrickTest {
 protected:
  // The group's list after the trick scene's first frame, with the controller (if any) on `day`.
  std::vector<T> ListOn(int day, bool hud, GroupSetup setup, uint32_t seed) {
    if (hud) {
      LoadNamed("house", R"({ "objects": [ )" + TrickHud() + " ] }");
      Step(2, kDt);
      HudGroupObj::staticThis->dayClock->calenderDayNum = day;
    }
    Random::Seed(seed);
    Start({setup}, false, 0, hud);
    return Game().trickGroupList[0]->trickList;
  }
};

TEST_F(RandomGroups, FromTuesdayOnWhereAllowedOrWhenAskedFor) {
  const std::vector<T> authored = {T::JUMP, T::SIT, T::CRAWL};
  struct Case {
    const char* name;
    int day;
    bool hud, canRandomize, randomize, random;
  };
  const std::vector<Case> cases = {
      {"Monday", 0, true, true, false, false},
      {"Tuesday", 1, true, true, false, true},
      {"Friday", 4, true, true, false, true},
      {"Tuesday, not allowed", 1, true, false, false, false},
      {"Monday, asked for by the scene", 0, true, false, true, true},
      {"no controller", 0, false, true, false, false},
      {"no controller, asked for", 0, false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::vector<T>> lists;
    for (int run = 0; run < 2; ++run) {
      Restart();
      lists.push_back(ListOn(c.day, c.hud, {{"JUMP", "SIT", "CRAWL"}, c.canRandomize, c.randomize}, 7));
    }
    if (!c.random) {
      EXPECT_EQ(lists[0], authored);
      continue;
    }
    ASSERT_EQ(lists[0].size(), 5u);
    for (T t : lists[0]) EXPECT_TRUE(static_cast<int>(t) >= 0 && static_cast<int>(t) <= 4) << EnumName(t);
    EXPECT_EQ(lists[0], lists[1]) << "the same seed draws the same list";
  }
}

TEST_F(RandomGroups, EachTrickIsDrawnFromAllFive) {
  // Over a handful of seeds every trick turns up: the draw covers JUMP..BARK, not a sub-range.
  std::set<T> seen;
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    Restart();
    for (T t : ListOn(1, true, {{"JUMP"}, true, false}, seed)) seen.insert(t);
  }
  EXPECT_EQ(seen, (std::set<T>{T::JUMP, T::SIT, T::CRAWL, T::ROLL, T::BARK}));
}

}  // namespace
}  // namespace dw::test
