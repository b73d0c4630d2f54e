// Grant as shipped in the house: his wiring, his figure's animation, his bubbles, and the evening
// worry item of each day lying where the dog can fetch it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Fixture.h"
#include "dog/DoorObj.h"
#include "dog/PickupObj.h"
#include "dog/SleepSpots.h"
#include "npc/GrantNPC.h"
#include "npc/PathManager.h"
#include "npc/PathNode.h"
#include "npc/TextBubble.h"
#include "npc/ThoughtBubble.h"
#include "platform/Animation.h"
#include "platform/Layers.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "shell/HudGroupObj.h"
#include "time/DayClock.h"

namespace dw::test {
namespace {

// Loads the shipped house scene and holds Grant's authored data against what his code and the
// day's items rely on. SetUp loads the scene, runs one frame and only then takes
// GrantNPC::staticThis, so the tests see him after that frame, asleep in his bed. The tests first
// check his references and bubbles as loaded. Later ones drive his animator directly, or step the
// controller's day number and look for the item he will worry about that evening.
class GrantInTheHouse : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    world->LoadNow("house");
    Step();
    ASSERT_TRUE(GrantNPC::staticThis);
    grant = GrantNPC::staticThis;
  }
  Ref<GrantNPC> grant;
};

TEST_F(GrantInTheHouse, EveryReferenceIsSetAndPointsAtTheRightKindOfThing) {
  EXPECT_EQ(world->FindAll<GrantNPC>(true).size(), 1u);
  // The pointers are asserted, not merely expected, because later lines dereference them and a
  // null must end the test here.
  ASSERT_TRUE(grant->myBed);
  ASSERT_TRUE(grant->myBed->exitPos);
  ASSERT_TRUE(grant->frontDoor);
  ASSERT_TRUE(grant->frontDoorPathNode);
  EXPECT_EQ(grant->frontDoorPathNode->specialAttribute, PathNode::ATTR::FRONT_DOOR);
  ASSERT_TRUE(grant->bedPathNode);
  EXPECT_EQ(grant->bedPathNode->specialAttribute, PathNode::ATTR::BED);
  EXPECT_LT(Vec2::Distance(grant->bedPathNode->Position().XY(), grant->myBed->Object().Position().XY()), 3.0f)
      << "his bed node is beside his bed";
  ASSERT_TRUE(grant->pathManager);
  EXPECT_GE(grant->pathManager->nodeList.size(), 6u);
  EXPECT_EQ(grant->visitedNodeList.size(), 5u);
  EXPECT_EQ(grant->walkSpeed, 3.0f);
  EXPECT_EQ(grant->worryListAfterWork.size(), 6u) << "one entry per day index, Monday to Saturday";
  EXPECT_NE(grant->Object().Layer(), Layers::kDefault);
  EXPECT_TRUE(grant->Object().Get<Collider>()) << "the dog bumps into him";
  EXPECT_EQ(grant->currentState, GrantNPC::STATES::SLEEPING);
  EXPECT_EQ(grant->Object().Position().XY(), grant->myBed->Object().Position().XY());
  // The away spot lies outside everything the camera may show.
  Vec3 away = grant->frontDoorPathNode->Position() + Vec3{-20, 2, 0};
  // With the front door node at x = 2, for example, the away spot is x = -18, and -17 is well left
  // of the -4 limit. The check holds for a door node anywhere left of x = 15.
  EXPECT_LT(away.x + 1, 10 - 14) << "off the house camera's left edge, even on a wide phone";
}

TEST_F(GrantInTheHouse, HisBubblesAreAuthoredHiddenAndSpeakInHisVoice) {
  ASSERT_TRUE(grant->textBubble);
  ASSERT_TRUE(grant->thoughtBubble);
  EXPECT_FALSE(grant->textBubble->Object().ActiveSelf());
  EXPECT_FALSE(grant->thoughtBubble->Object().ActiveSelf());
  EXPECT_FALSE(grant->textBubble->IrisBubble);
  EXPECT_EQ(grant->textBubble->Object().Parent(), &grant->Object());
  // One child for each item kind: the thought bubble built in GrantFixture.h has the same 19, with
  // child i standing for ITEM_TYPE i.
  EXPECT_EQ(grant->thoughtBubble->Object().ChildCount(), 19u);
}

TEST_F(GrantInTheHouse, HisFigureAnimatesEveryPoseFromTheSharedParameters) {
  auto anim = grant->animator;
  ASSERT_TRUE(anim);
  const std::string file = std::string(DOGWEEK_ASSETS) + "/animations/" + anim->controller + ".json";
  std::ifstream in(file);
  ASSERT_TRUE(in) << file;
  auto j = nlohmann::json::parse(in);
  for (const char* p : {"isWalking", "isSleeping", "pajamas", "speedX", "speedY"})
    EXPECT_TRUE(j["parameters"].contains(p)) << p;
  // Only the existence of each picture is checked here; which one a pose shows is left to the
  // cases below.
  for (auto& state : j["states"])
    for (auto& frame : state["frames"])
      EXPECT_TRUE(std::filesystem::exists(std::string(DOGWEEK_ASSETS) + "/art/" + frame.get<std::string>())) << frame;

  struct Case {
    const char* what;
    bool walking, sleeping, pajamas;
    float x, y;
    const char* picture;
  };
  // The cases share one animator and run in order, so each also tests the change from the pose
  // before it: "up again" has to leave the sleeping pose.
  const Case cases[] = {
      {"walking right", true, false, false, 1, 0, "right"},
      {"walking left (the walk out of the door)", true, false, false, -1, 0, "left"},
      {"walking up", true, false, false, 0, 1, "up"},
      {"walking down", true, false, false, 0, -1, "down"},
      {"pyjamas before sleep", false, false, true, 0, -1, "pajamas"},
      {"asleep (pyjamas already cleared)", false, true, false, 0, -1, "asleep"},
      {"up again", false, false, false, 0, -1, "down-idle"},
  };
  auto sprite = grant->Object().Get<Sprite>();
  grant->SetEnabled(false);  // only the parameters set here drive the figure
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    anim->SetFlag("isWalking", c.walking);
    anim->SetFlag("isSleeping", c.sleeping);
    anim->SetFlag("pajamas", c.pajamas);
    anim->SetNumber("speedX", c.x);
    anim->SetNumber("speedY", c.y);
    Step(3);
    EXPECT_NE(sprite->sprite.find(c.picture), std::string::npos) << sprite->sprite;
  }
}

TEST_F(GrantInTheHouse, EachDaysEveningItemLiesWithinTheDogsReach) {
  auto& hud = *HudGroupObj::staticThis;
  // A ray only 0.01 long serves as a point test: it asks whether something on the Default layer is
  // at this spot.
  auto solid = [](Vec2 at) { return Physics::Raycast(at, {1, 1}, 0.01f, Layers::Mask({"Default"})).has_value(); };
  // Each floor counts as a rectangle drawn in by half a unit on every side, so a spot at the very
  // edge is refused. A floor 10 wide centred on x = 4 accepts x between -0.5 and 8.5. Children
  // without a Sprite are passed over.
  auto onFloor = [&](Vec2 at) {
    for (auto& floor : world->Find("HouseLayout/Floors")->Children()) {
      auto s = floor->Get<Sprite>();
      Vec2 c = floor->Position().XY();
      if (s && std::abs(at.x - c.x) < s->size.x / 2 - 0.5f && std::abs(at.y - c.y) < s->size.y / 2 - 0.5f) return true;
    }
    return false;
  };
  // Monday to Friday; the list's sixth entry, Saturday's, is not looked for.
  for (int day = 0; day <= 4; ++day) {
    SCOPED_TRACE("day " + std::to_string(day));
    // The day number has to be set first, since AddRemoveDayLiveObjs is given no day of its own.
    hud.dayClock->calenderDayNum = day;
    hud.AddRemoveDayLiveObjs();
    const ITEM_TYPE want = grant->worryListAfterWork[static_cast<size_t>(day)];
    int found = 0;
    for (auto& item : world->FindAll<PickupObj>(false)) {
      if (item->itemType != want || !item->Object().ActiveInHierarchy()) continue;
      ++found;
      // On open floor, or on furniture with open floor close enough for the dog's head to reach.
      Vec2 at = item->Object().Position().XY();
      bool reachable = !solid(at) && onFloor(at);
      // Tries eight spots one unit from the item, an eighth of a turn (0.785398 radians) apart,
      // and stops at the first that will do; a = 2 is straight above it. An item already on open
      // floor skips the loop.
      for (int a = 0; a < 8 && !reachable; ++a) {
        Vec2 beside = at + Vec2{std::cos(a * 0.785398f), std::sin(a * 0.785398f)} * 1.0f;
        reachable = !solid(beside) && onFloor(beside);
      }
      EXPECT_TRUE(reachable) << item->Object().Path();
    }
    // Every active copy must be reachable, but with no copy at all the loop would check nothing,
    // so the count makes a missing item fail.
    EXPECT_GE(found, 1) << EnumName(want);
  }
}

}  // namespace
}  // namespace dw::test
