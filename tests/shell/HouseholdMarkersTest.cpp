// The badges for Iris and Grant out of view: shown at the screen's edge on their side, with the
// picture of their thought, gone when they are in view, and a press on one walks the dog to them.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "dog/PlayerDog.h"
#include "npc/IrisNPC.h"
#include "npc/ThoughtBubble.h"
#include "platform/Camera.h"
#include "platform/Screen.h"
#include "platform/Ui.h"
#include "platform/UiLayout.h"
#include "shell/HouseholdMarkers.h"
#include "shell/HudGroupObj.h"

namespace dw::test {
namespace {

// Loads the real house at several screen sizes and checks the badge that stands in for Iris when
// she is out of view. Each test calls Open first, since it sets the screen size from the test
// parameter before the scene loads and finds the badge. PutDog then moves the dog, and with it the
// view, which decides whether the badge shows.
class Markers : public WorldTest, public ::testing::WithParamInterface<Vec2> {
 protected:
  void Open() {
    Vec2 screen = GetParam();
    Screen::Set(static_cast<int>(screen.x), static_cast<int>(screen.y));
    world->LoadNow("house");
    Step(3);
    ASSERT_TRUE(HudGroupObj::staticThis);
    // An open help panel holds the time scale at 0, so it is closed before the tests step on.
    HudGroupObj::staticThis->CloseHelpPanel();
    iris = world->Find("HudGroup/Container/Markers/Iris");
    ASSERT_TRUE(iris);
    ASSERT_TRUE(IrisNPC::staticThis);
  }
  void PutDog(Vec2 at) {
    PlayerDog::staticThis->Object().SetPosition({at.x, at.y, at.y});
    Step(30);  // the view follows
  }
  // The badge's object in the HUD, not Iris herself.
  Ref<SceneObject> iris;
};

TEST_P(Markers, IrisOutOfViewHasABadgeOnTheScreensEdgeOnHerSide) {
  Open();
  PutDog({6, -5});  // the den: Iris is in her room, up and to the right
  ASSERT_TRUE(iris->ActiveInHierarchy()) << "Iris out of view";
  auto rect = UiLayout::RectOf(*iris);
  ASSERT_TRUE(rect);
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  EXPECT_GE(rect->x, 0);
  EXPECT_GE(rect->y, 0);
  EXPECT_LE(rect->x + rect->w, w);
  EXPECT_LE(rect->y + rect->h, h);
  Vec2 her = Camera::Main()->WorldToScreen(IrisNPC::staticThis->Object().Position().XY());
  Vec2 dog = Camera::Main()->WorldToScreen(PlayerDog::staticThis->Object().Position().XY());
  Vec2 badge{rect->x + rect->w / 2, rect->y + rect->h / 2};
  // A positive dot product means the two directions from the dog lie less than 90 degrees apart:
  // offsets (560, -160) and (860, -260) give 481600 + 41600.
  EXPECT_GT(Vec2::Dot(badge - dog, her - dog), 0) << "on her side of the screen";
}

TEST_P(Markers, IrisInViewHasNoBadge) {
  Open();
  Vec3 her = IrisNPC::staticThis->Object().Position();
  PutDog({her.x - 1.5f, her.y - 1.0f});
  EXPECT_FALSE(iris->ActiveInHierarchy());
}

TEST_P(Markers, TheBadgeShowsHerThoughtAndAPressOnItWalksTheDogToHer) {
  Open();
  auto& who = IrisNPC::staticThis;
  ASSERT_TRUE(who->thoughtBubble);
  // The thought is set before PutDog, whose 30 frames let the badge take it up.
  who->thoughtBubble->Object().SetActive(true);
  who->thoughtBubble->SetItemType(ITEM_TYPE::KEYS);
  PutDog({6, -5});
  auto thought = world->Find("HudGroup/Container/Markers/Iris/Thought");
  ASSERT_TRUE(thought);
  EXPECT_TRUE(thought->ActiveInHierarchy());
  EXPECT_EQ(thought->Get<FillImage>()->sprite, HouseholdMarkers::ThoughtPicture(who->thoughtBubble));
  // Without this, two empty sprite names would pass the comparison above.
  EXPECT_FALSE(thought->Get<FillImage>()->sprite.empty());

  iris->Get<Button>()->Click();
  // No frame is stepped after the click, so the walk must begin within the click itself.
  EXPECT_EQ(PlayerDog::staticThis->currentState, PlayerDog::STATES::WALKING);
  EXPECT_NEAR(PlayerDog::staticThis->goalPos.x, who->Object().Position().x, 1.0f);
  EXPECT_NEAR(PlayerDog::staticThis->goalPos.y, who->Object().Position().y, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Shell, Markers, ::testing::Values(Vec2{1280, 720}, Vec2{2400, 1080}, Vec2{1080, 2400}),
                         [](const auto& info) {
                           // The casts give names such as 1280x720; a float would print a decimal
                           // point, which test names may not contain.
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace dw::test
