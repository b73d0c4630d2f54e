// The player dog: walking to a press (round the walls), barking, lying down and waking,
// the end-of-day sleep, the hand-over to a dog placed in a new scene and what crosses scenes.
#include <gtest/gtest.h>

#include "DogFixture.h"
#include "npc/IrisNPC.h"
#include "persistence/Settings.h"
#include "platform/Haptics.h"
#include "shell/HudGroupObj.h"
#include "time/DayClock.h"

namespace dw::test {
namespace {

using S = PlayerDog::STATES;

// Tap spends two frames and 80 more follow, about 1.37 s in all for a way of about 4.47 units. The
// walk has to be finished by then, not merely under way.
TEST_F(DogTest, WalksToThePressedPointAndStandsThereWithDepthEqualToY) {
  LoadRoom("");
  Tap({4, 2});
  EXPECT_EQ(Dog().currentState, S::WALKING);
  Frames(80);
  EXPECT_EQ(Dog().currentState, S::IDLE);
  EXPECT_NEAR(DogPos().x, 4, 0.1f);
  EXPECT_NEAR(DogPos().y, 2, 0.1f);
  // Depth is checked against the dog's own y, not against the pressed 2, because the walk may end
  // up to 0.1 short of the press.
  EXPECT_FLOAT_EQ(DogPos().z, DogPos().y);
  EXPECT_EQ(Dog().MoveVec(), Vec2{}) << "no step once the walk is over";
}

TEST_F(DogTest, AQuickClickWalksTheDogLikeAHeldPress) {
  // Pressed and released before the frame ran: a quick mouse click or a touchpad tap.
  LoadRoom("");
  Frame();
  // Down and up both arrive in one input step, before world->Frame() runs. The pointer is
  // therefore no longer held when the dog updates, and the walk must start from the press alone.
  Frame([&] {
    Input::PointerDown(ToScreen({5, 0}));
    Input::PointerUp();
  });
  EXPECT_EQ(Dog().currentState, S::WALKING);
  Frames(90);
  EXPECT_NEAR(DogPos().x, 5, 0.1f);
  EXPECT_FALSE(Input::PointerHeld());
}

TEST_F(DogTest, HeldPointerKeepsSteeringTheDog) {
  LoadRoom("");
  Hold({5, 0}, 20);
  EXPECT_EQ(Dog().currentState, S::WALKING);
  // The pointer moves without a Release in between, so this is still the first press and not a
  // second order. Hold converts the world point to the screen anew in each frame, so the target
  // stays at (0, 5) even if the view moves.
  Hold({0, 5}, 80);
  EXPECT_NEAR(DogPos().x, 0, 0.5f) << "the target follows the held pointer";
  EXPECT_NEAR(DogPos().y, 5, 1.0f) << "a held walk settles within 1 of the pointer";
  Release();
}

TEST_F(DogTest, PressTakenByTheUiIsNoOrderForTheDog) {
  LoadRoom("");
  for (int i = 0; i < 30; ++i)
    Frame([&] {
      // Press and mark are set in the same input step, before the world's frame, so the dog never
      // gets to see an unmarked press.
      Input::PointerDown(ToScreen({5, 0}));
      Input::MarkPressTakenByUi();
    });
  EXPECT_EQ(Dog().currentState, S::IDLE);
  EXPECT_NEAR(DogPos().x, 0, 0.01f);
  Release();
}

// One room for WalkRound. `objects` is scene JSON handed to LoadRoom as it is, so several objects
// need commas between them.
struct WallCase {
  const char* name;
  std::string objects;
  Vec2 dogAt;
  Vec2 press;
  Vec2 wantEnd;     // where the dog stands once the walk is over
  float tolerance;  // how near it gets
};

class WalkRound : public DogTest, public ::testing::WithParamInterface<WallCase> {};

// The dog is 2 wide, so its middle stays 1 away from a wall's side. For the press at x 3.4 inside
// the wall 3..4 the walk can end no further than about x 2, hence the wanted 1.9 with a tolerance
// of 0.3, and goalPos must show that spot instead of the press.
TEST_P(WalkRound, OneTapWalksRoundTheWallsOrToTheNearestReachableSpot) {
  const WallCase& c = GetParam();
  LoadRoom(c.objects, c.dogAt);
  Frame();
  Tap(c.press);
  EXPECT_EQ(Dog().currentState, S::WALKING);
  // The route is read right after the tap, while the walk is still on.
  EXPECT_FALSE(Dog().Route().empty()) << "the press is out of sight: the walk goes round";
  EXPECT_NEAR(Dog().goalPos.x, c.wantEnd.x, c.tolerance) << "the marker shows where the walk ends";
  // Five seconds: the walls end at y -5 and 5, so with half the dog's height the way to a point
  // behind them swings out to about 5.4 and is much longer than the straight line.
  Frames(300);
  EXPECT_EQ(Dog().currentState, S::IDLE);
  EXPECT_NEAR(DogPos().x, c.wantEnd.x, c.tolerance);
  EXPECT_NEAR(DogPos().y, c.wantEnd.y, c.tolerance);
  EXPECT_FLOAT_EQ(DogPos().z, DogPos().y);
}

// The dog's box is 2 x 0.8 in these rooms; the walls reach from y -5 to 5.
INSTANTIATE_TEST_SUITE_P(
    Dog, WalkRound,
    ::testing::Values(
        WallCase{"wall_between", DogTest::BoxJson("Wall", 3, -5, 4, 5), {0, 0}, {6, 0}, {6, 0}, 0.15f},
        WallCase{"wall_touching_the_dog", DogTest::BoxJson("Wall", 1, -5, 2, 5), {0, 0}, {5, 0}, {5, 0}, 0.15f},
        // In the wall: the nearest spot the dog fits, on the near side.
        WallCase{"press_inside_the_wall", DogTest::BoxJson("Wall", 3, -5, 4, 5), {0, 0}, {3.4f, 0}, {1.9f, 0}, 0.3f},
        // A trigger is no wall: only the solid one behind it is gone round.
        WallCase{"trigger_before_the_wall",
                 DogTest::BoxJson("Rug", 2, -5, 2.5f, 5, true) + "," + DogTest::BoxJson("Wall", 4, -5, 5, 5),
                 {0, 0},
                 {7, 0},
                 {7, 0},
                 0.15f},
        WallCase{"away_from_y0", DogTest::BoxJson("Wall", 3, -5, 4, 10), {0, 4}, {6, 4}, {6, 4}, 0.15f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DogTest, AWalkRoundAWallIsBudgetedByItsLengthAStraightOneByItsDistance) {
  LoadRoom(BoxJson("Wall", 3, -5, 4, 5), {0, 0});
  Frame();
  Tap({0, 3});
  EXPECT_TRUE(Dog().Route().empty()) << "in sight: the straight walk";
  // Straight up from (0, 0) the dog's right edge stays at x 1, clear of the wall at 3, so the
  // budget is the plain distance of 3 divided by the speed.
  EXPECT_NEAR(Dog().walkTime, 3 / Dog().walkSpeed, 0.01f);
  Frames(60);
  ASSERT_EQ(Dog().currentState, S::IDLE);
  // Taken before the second tap, since the dog has already set off when Route() is read. The legs
  // are summed from where the walk began.
  Vec2 at = DogPos().XY();
  Tap({6, 3});
  ASSERT_FALSE(Dog().Route().empty());
  float length = 0;
  for (Vec2 p : Dog().Route()) {
    length += Vec2::Distance(at, p);
    at = p;
  }
  // The straight line would be 6 long. Round the upper end, with the dog's middle passing about
  // (2, 5.4) and (5, 5.4), it comes to roughly 8.7.
  EXPECT_GT(length, 6.5f) << "round the wall's end";
  EXPECT_NEAR(Dog().walkTime, length / Dog().walkSpeed, 0.05f);
  // walkTime is in seconds, so times 60 gives frames. The stretch factor covers the longest the
  // walk may take, and the two extra frames make up for the cast rounding down.
  Frames(static_cast<int>(Dog().walkTime * 60 * PlayerDog::walkTimeStretch) + 2);
  EXPECT_EQ(Dog().currentState, S::IDLE);
  EXPECT_NEAR(DogPos().x, 6, 0.15f);
}

// The doorway is 4 wide and the dog 2, so its middle fits only between x -1 and 1. On the straight
// line the dog's top reaches the wall at y 0.6, where x is about 1.34, so its right side meets the
// corner at x 2.
TEST_F(DogTest, ASlantedWalkThroughADoorwaySlidesRoundItsCornerAndArrives) {
  // A wall along y 1..2 with a doorway x -2..2, the dog below and to the right of it.
  LoadRoom(BoxJson("WallLeft", -10, 1, -2, 2) + "," + BoxJson("WallRight", 2, 1, 10, 2), {2.5f, -1});
  Frame();
  Tap({-1.5f, 4.5f});
  Frames(150);
  EXPECT_EQ(Dog().currentState, S::IDLE);
  EXPECT_NEAR(DogPos().x, -1.5f, 0.1f) << "caught on the doorway's corner";
  EXPECT_NEAR(DogPos().y, 4.5f, 0.1f);
}

TEST_F(DogTest, NothingMovesAtTimeScaleZeroButPressesAreRead) {
  LoadRoom("");
  Time::SetScale(0);
  Tap({5, 0});
  Frames(30);
  EXPECT_EQ(Dog().currentState, S::WALKING);
  EXPECT_FLOAT_EQ(DogPos().x, 0);
  // The state's clock runs on scaled time, so a pause uses up none of the walk's time budget.
  EXPECT_FLOAT_EQ(Dog().currentStateTime, 0);
  Time::SetScale(1);
  // No new press is given: the order read during the pause must carry the dog there by itself.
  Frames(70);
  EXPECT_NEAR(DogPos().x, 5, 0.1f);
}

TEST_F(DogTest, FreshPressNextToTheDogBarksOnceHoldingDoesNot) {
  LoadRoom("");
  // 0.9 is inside the distance of 1 below which a press on a standing dog is no walk order.
  Hold({0.9f, 0});
  EXPECT_EQ(Dog().currentState, S::BARK);
  Hold({0.9f, 0}, 30);
  EXPECT_EQ(Dog().currentState, S::BARK);
  // The frame that starts the bark counts too: 1 + 30 frames make 31/60 s. The next 31 bring it to
  // 62/60 s, just past the end of the bark.
  EXPECT_NEAR(Dog().currentStateTime, 31 / 60.0f, 1e-3f) << "holding does not restart the bark";
  Hold({0.9f, 0}, 31);
  EXPECT_EQ(Dog().currentState, S::IDLE) << "back after just over 1 s";
  Hold({0.9f, 0}, 20);
  EXPECT_EQ(Dog().currentState, S::IDLE) << "a held pointer 0.9 away neither barks nor walks";
  EXPECT_FLOAT_EQ(DogPos().x, 0);
  // Lifting the pointer is what makes the following press a fresh one; the 20 frames before it
  // still belonged to the first.
  Release();
  Hold({0.9f, 0});
  EXPECT_EQ(Dog().currentState, S::BARK) << "after lifting, a new press barks again";
}

TEST_F(DogTest, TargetCloserThanOneWhileWalkingDoesNotRestartTheWalk) {
  LoadRoom("");
  Hold({4, 0}, 10);
  float before = Dog().currentStateTime;
  // 0.8 ahead of the dog: a standing dog would not walk for this, but a walking one takes it as
  // its new target. A restart would show as currentStateTime falling back.
  Vec2 near{DogPos().x + 0.8f, 0};
  Hold(near);
  EXPECT_EQ(Dog().currentState, S::WALKING);
  EXPECT_GT(Dog().currentStateTime, before) << "the walk goes on towards the updated target";
  EXPECT_NEAR(Dog().targetMovePos.x, near.x, 1e-4f);
  Release();
}

// ---- lying down, sleeping and waking ----------------------------------------------------------

class DogSleepTest : public DogTest {
 protected:
  void SetUp() override {
    DogTest::SetUp();
    // A controller with its clock, outside the scene, and a sleeping Iris: the clock's bed speed
    // is then allowed.
    hudObj = std::make_shared<SceneObject>("Hud");
    auto hud = hudObj->Add<HudGroupObj>();
    clock = hudObj->Add<DayClock>();
    hud->dayClock = clock;
    HudGroupObj::staticThis = hud;
    irisObj = std::make_shared<SceneObject>("Iris");
    IrisNPC::staticThis = irisObj->Add<IrisNPC>();
    IrisNPC::staticThis->currentState = IrisNPC::STATES::SLEEPING;
    // Starts each test at the regular speed, so that a later BedSpeed() can only come from the dog
    // falling asleep.
    clock->RegularTimeSet();
  }
  // A dog bed; `trigger` false leaves out its trigger area (the tag alone serves the end of day);
  // `exit` places its getting-up point that far below the bed.
  std::string Bed(Vec2 at, bool trigger = true, float exit = 0) {
    // The Exit child's position is relative to the bed: a bed at y 3 with `exit` 1.8 has its
    // getting-up point at y 1.2. With 0 both the child and the reference to it are left out.
    return R"({ "name": "Bed", "tag": "dogBed", "layer": "Doors", "position": [)" + std::to_string(at.x) + ", " +
           std::to_string(at.y) + R"(, 0], "components": [ )" +
           (trigger ? R"({ "type": "BoxCollider", "size": [1.6, 1.2], "isTrigger": true },)" : "") +
           R"( { "type": "DogSleepObj")" + (exit != 0 ? R"(, "exitPos": { "ref": "Bed/Exit" })" : "") + R"( } ])" +
           (exit != 0 ? R"(, "children": [ { "name": "Exit", "position": [0, )" + std::to_string(-exit) + R"(, 0] } ])"
                      : "") +
           " }";
  }
  bool BedSpeed() const { return clock->minuteTimeMax == DayClock::minuteTimeMaxBed; }
  // The fixture owns these two objects. They belong to no scene, so they stay alive through the
  // scene loads for the static pointers set in SetUp.
  std::shared_ptr<SceneObject> hudObj, irisObj;
  Ref<DayClock> clock;
};

TEST_F(DogSleepTest, WalkingOntoTheBedWithAnItemSendsItHomeAndLiesDown) {
  LoadRoom(ItemJson("Keys", "KEYS", {3, 0}) + "," + Bed({-5, 0}));
  auto keys = Item("Keys");
  FetchItem({3, 0});
  ASSERT_EQ(Dog().pickupMouthObj, keys);
  EXPECT_EQ(Dog().transferItemType, ITEM_TYPE::KEYS);

  // The target lies beyond the bed at x -5, so the walk leads across its trigger area and would go
  // on if touching it did not stop the dog.
  Hold({-6, 0});
  Release();
  // Stops in the very frame the dog lies down. The pointer is up here, so one more frame would
  // already turn SLEEPING_STARTED into SLEEPING.
  for (int i = 0; i < 120 && Dog().currentState != S::SLEEPING_STARTED; ++i) Frame();
  ASSERT_EQ(Dog().currentState, S::SLEEPING_STARTED);
  // A copy, kept to compare with the start of the walk after waking; the dog itself is moved to
  // the middle of the bed.
  Vec3 touchedAt = Dog().lastSafePos;
  EXPECT_GT(touchedAt.x, -5) << "where the dog stood when it touched the spot";
  EXPECT_FALSE(Dog().pickupMouthObj);
  EXPECT_EQ(Dog().transferItemType, ITEM_TYPE::NONE);
  EXPECT_EQ(keys->currentState, PickupObj::STATES::ON_GROUND);
  EXPECT_NEAR(keys->Object().Position().x, 3, 1e-4f) << "back where it lay when the scene started";
  EXPECT_NEAR(DogPos().x, -5, 1e-4f);

  // The press is new and far away, which would send a standing dog off.
  Hold({4, 4}, 40);
  EXPECT_EQ(Dog().currentState, S::SLEEPING_STARTED) << "a held pointer neither wakes nor lets it fall asleep";
  EXPECT_NEAR(DogPos().x, -5, 1e-4f);
  Release();
  EXPECT_EQ(Dog().currentState, S::SLEEPING) << "asleep in the first frame with the pointer up";
  EXPECT_TRUE(Dog().IsSleeping());
  EXPECT_TRUE(BedSpeed());

  Frames(30);
  EXPECT_NEAR(DogPos().x, -5, 1e-4f) << "held on the spot while asleep";
  Hold({4, 4});
  EXPECT_EQ(Dog().currentState, S::WALKING) << "the press that wakes it also sets it off";
  EXPECT_NEAR(Dog().startMovePos.x, touchedAt.x, 1e-4f) << "woken up where it touched the spot";
  EXPECT_FALSE(BedSpeed());
  Release();
}

TEST_F(DogSleepTest, EndOfDaySleepWakesAtTheDogBed) {
  // The bed has no trigger area, so the dog can only find it by its tag, from 9 units away.
  LoadRoom(Bed({-5, 3}, false), {4, 0});
  Frame();
  Dog().StartSleeping();
  EXPECT_EQ(Dog().currentState, S::SLEEPING);
  EXPECT_TRUE(BedSpeed());
  EXPECT_NEAR(DogPos().x, 4, 1e-4f) << "the dog is not moved";
  // The bed is stored as the place to wake up at while the dog sleeps on where it stood. The press
  // below then starts the walk from there.
  EXPECT_NEAR(Dog().lastSafePos.x, -5, 1e-4f);
  float before = clock->minuteTimeMax;
  // A second call must leave the clock alone as well as the state, so the speed is compared before
  // and after.
  Dog().StartSleeping();
  EXPECT_EQ(clock->minuteTimeMax, before) << "nothing when already asleep";
  Hold({0, -3});
  EXPECT_EQ(Dog().currentState, S::WALKING);
  EXPECT_NEAR(Dog().startMovePos.x, -5, 1e-4f) << "got up at the bed, which has no getting-up point";
  EXPECT_NEAR(Dog().startMovePos.y, 3, 1e-4f);
  EXPECT_FALSE(BedSpeed());
}

struct WakeCase {
  const char* name;
  float exit;    // how far below the bed its getting-up point lies; 0 for none
  Vec2 wakesAt;  // where the walk after the press starts
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in WakeCase's namespace.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const WakeCase& c, std::ostream* os) { *os << c.name; }

class WakeCases : public DogSleepTest, public ::testing::WithParamInterface<WakeCase> {};

// Unlike walking onto the bed, StartSleeping leaves the item in the mouth. The getting-up point at
// y 1.2 is clear of the bed's trigger, which spans y 2.4 to 3.6, but the case without one wakes
// the dog inside that trigger, where touching it must not lay the dog down again.
TEST_P(WakeCases, AfterTheDaysSleepOneQuickPressGetsUpAndWalksOffCarrying) {
  const WakeCase& c = GetParam();
  LoadRoom(ItemJson("Keys", "KEYS", {3, 0}) + "," + Bed({-5, 3}, true, c.exit));
  auto keys = Item("Keys");
  FetchItem({3, 0});
  ASSERT_EQ(Dog().pickupMouthObj, keys);
  Dog().StartSleeping();
  Frames(30);
  ASSERT_TRUE(Dog().IsSleeping());

  Tap({4, -3});
  EXPECT_NEAR(Dog().startMovePos.x, c.wakesAt.x, 1e-4f);
  EXPECT_NEAR(Dog().startMovePos.y, c.wakesAt.y, 1e-4f);
  // Checked in every frame, because a look at the end alone could miss a dog that lay down and was
  // off again.
  for (int i = 0; i < 180; ++i) {
    Frame();
    ASSERT_NE(Dog().currentState, S::SLEEPING_STARTED) << "lay down again in frame " << i;
  }
  EXPECT_EQ(Dog().pickupMouthObj, keys) << "still carrying";
  EXPECT_NEAR(DogPos().x, 4, 0.1f) << "walked to the press";
  EXPECT_NEAR(DogPos().y, -3, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Dog, WakeCases,
                         ::testing::Values(WakeCase{"beside_the_bed_at_its_getting_up_point", 1.8f, {-5, 1.2f}},
                                           WakeCase{"in_a_bed_without_one", 0, {-5, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DogSleepTest, BedSpeedOnlyWhenTheClockAllowsIt) {
  // Undoes what SetUp arranged. The dog still falls asleep; only the change of the clock's speed
  // is refused.
  IrisNPC::staticThis->currentState = IrisNPC::STATES::IDLE;
  LoadRoom("");
  Frame();
  Dog().StartSleeping();
  EXPECT_TRUE(Dog().IsSleeping());
  EXPECT_FALSE(BedSpeed()) << "Iris awake at home: the clock keeps its speed";
}

// ---- scene changes ---------------------------------------------------------------------------

TEST_F(DogTest, DogInANewSceneHandsItsPositionToTheLiveDogAndGoes) {
  LoadRoom("", {15, 0});
  Frames(2);
  auto live = PlayerDog::staticThis;
  // A copy of the list, so the checks after the load look at the same three items even if the
  // dog's own list were changed.
  auto transfer = Dog().transferItemList;
  ASSERT_EQ(transfer.size(), 3u);
  // DogJson puts the flowers under Alex, so being a sibling of the dog means that its first start
  // moved them up one level.
  EXPECT_EQ(transfer[0]->Object().Parent(), DogObj().Parent()) << "parked beside the dog at first start";

  // This room brings a second complete dog group. The newcomer's place, (3, 2), must reach the
  // live dog, and only one PlayerDog may be left.
  LoadRoom("", {3, 2}, "dogroom2");
  Frames(2);
  EXPECT_EQ(PlayerDog::staticThis, live);
  EXPECT_EQ(world->FindAll<PlayerDog>(true).size(), 1u);
  EXPECT_NEAR(DogPos().x, 3, 1e-4f);
  EXPECT_NEAR(DogPos().y, 2, 1e-4f);
  for (auto& item : transfer) EXPECT_TRUE(item) << "the transfer items persist with the dog";
}

TEST_F(DogTest, FirstDogMarksItsWholeGroupToSurviveLoads) {
  LoadRoom("");
  ASSERT_TRUE(DogObj().Parent());
  // The mark has to be on the group's root, since the parked flowers sit beside the dog and not
  // below it. No frame runs in this test, so the load alone must set it.
  EXPECT_TRUE(DogObj().Parent()->Persistent());
}

// One arrival: the dog fetches `carried` in a first room, then comes into `scene`. `shown` tells
// whether its object is active afterwards.
struct ArrivalCase {
  const char* scene;
  ITEM_TYPE carried;
  bool shown;
  ITEM_TYPE mouthAfter;  // NONE: empty
};

class Arrival : public DogTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(Arrival, OnlyFlowersCrossInTheMouthAndStoryAndTrickScenesHideTheDog) {
  const ArrivalCase& c = GetParam();
  LoadRoom(ItemJson("Thing", EnumName(c.carried), {3, 0}));
  FetchItem({3, 0});
  ASSERT_EQ(Dog().transferItemType, c.carried);
  // The scene calls itself "x" in its JSON, so the name under test comes only from the file name
  // and the load call.
  LoadNamed(c.scene, R"({ "name": "x", "objects": [ { "name": "Arrive", "position": [7, -2, 0] } ] })");
  // Called by hand with the arrival object, after the load, because that object exists only in the
  // new scene.
  Dog().FinishLoading(world->Find("Arrive"));
  EXPECT_EQ(DogObj().ActiveSelf(), c.shown);
  if (c.shown) {
    EXPECT_NEAR(DogPos().x, 7, 1e-4f);
    EXPECT_NEAR(DogPos().y, -2, 1e-4f);
  }
  ITEM_TYPE mouth = Dog().pickupMouthObj ? Dog().pickupMouthObj->itemType : ITEM_TYPE::NONE;
  EXPECT_EQ(mouth, c.mouthAfter);
  if (c.mouthAfter != ITEM_TYPE::NONE) {
    // The flower fetched in the first room does not cross itself: the dog's own transfer item of
    // the same kind takes its place, F1 to F3 at index 0 to 2.
    EXPECT_EQ(Dog().pickupMouthObj, Dog().transferItemList[c.mouthAfter == ITEM_TYPE::FLOWERS1   ? 0
                                                           : c.mouthAfter == ITEM_TYPE::FLOWERS2 ? 1
                                                                                                 : 2]);
    // The held item is put in place by a frame's update, so its position is read only after one.
    Frame();
    // It walked right to fetch the item, and still looks that way.
    EXPECT_NEAR(Dog().pickupMouthObj->Object().Position().x, DogPos().x + 1.3f, 1e-4f) << "held at the mouth";
    EXPECT_NEAR(Dog().pickupMouthObj->Object().Position().y, DogPos().y, 1e-4f);
  }
  // With an empty mouth this covers all three transfer items.
  for (auto& item : Dog().transferItemList)
    if (item != Dog().pickupMouthObj) {
      EXPECT_FALSE(item->Object().ActiveSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Dog, Arrival,
                         ::testing::Values(ArrivalCase{"neighborhood", ITEM_TYPE::FLOWERS2, true, ITEM_TYPE::FLOWERS2},
                                           ArrivalCase{"house", ITEM_TYPE::FLOWERS1, true, ITEM_TYPE::FLOWERS1},
                                           ArrivalCase{"house", ITEM_TYPE::FLOWERS3, true, ITEM_TYPE::FLOWERS3},
                                           ArrivalCase{"house", ITEM_TYPE::KEYS, true, ITEM_TYPE::NONE},
                                           ArrivalCase{"cutscene1", ITEM_TYPE::FLOWERS2, false, ITEM_TYPE::NONE},
                                           ArrivalCase{"tricksMinigame", ITEM_TYPE::KEYS, false, ITEM_TYPE::NONE}),
                         [](const auto& info) {
                           // The scene alone would not do as a name, since "house" occurs several
                           // times and GoogleTest wants each case's name to be unique.
                           return std::string(info.param.scene) + "_" + EnumName(info.param.carried);
                         });

TEST_F(DogTest, EndingSceneStandsTheDogBesideIris) {
  LoadRoom("");
  Frame();
  LoadNamed("neighborhood_Ending", R"({ "name": "x", "objects": [ { "name": "Iris", "position": [10, 3, 3],
      "components": [ { "type": "Sprite" } ] } ] })");
  auto iris = world->Find("Iris")->Add<IrisNPC>();
  IrisNPC::staticThis = iris;
  // Switched off first, as after a scene that hides the dog, so that FinishLoading has to switch
  // it on again.
  DogObj().SetActive(false);
  // No arrival object is given: in this scene the place comes from Iris alone.
  Dog().FinishLoading({});
  EXPECT_TRUE(DogObj().ActiveSelf());
  // z stays Iris's 3 although y is 4, because no frame runs in between that could set the depth to
  // y.
  EXPECT_EQ(DogPos(), (Vec3{11, 4, 3})) << "Iris's position + (1, 1, 0)";
  EXPECT_EQ(Dog().currentState, S::IDLE);
}

TEST_F(DogTest, AfterTrainingTheMouthIsEmptyAndTheDogAtTheStart) {
  LoadRoom(ItemJson("Keys", "KEYS", {3, 0}));
  FetchItem({3, 0});
  auto keys = Item("Keys");
  Dog().SetAfterTraining();
  EXPECT_FALSE(Dog().pickupMouthObj);
  EXPECT_EQ(keys->currentState, PickupObj::STATES::ON_GROUND);
  // This differs from NPCTakesMouthItem, which sets the recorded kind back to NONE.
  EXPECT_EQ(Dog().transferItemType, ITEM_TYPE::KEYS) << "the recorded kind stays";
  EXPECT_EQ(DogPos(), (Vec3{15, 0, 5}));
  EXPECT_EQ(Dog().currentState, S::IDLE);
}

TEST_F(DogTest, ACharacterTakingTheItemHidesIt) {
  LoadRoom(ItemJson("Keys", "KEYS", {3, 0}));
  FetchItem({3, 0});
  auto keys = Item("Keys");
  Dog().NPCTakesMouthItem();
  EXPECT_FALSE(Dog().pickupMouthObj);
  EXPECT_EQ(Dog().transferItemType, ITEM_TYPE::NONE);
  EXPECT_FALSE(keys->Object().ActiveSelf());
  EXPECT_EQ(keys->currentState, PickupObj::STATES::ON_GROUND);
  // The whole record is compared, so it also shows that picking the item up gave no pulse of its
  // own.
  EXPECT_EQ(Haptics::Recorded(), std::vector<int>{Settings::kDeliveryPulseMs}) << "a delivery buzzes";
  Dog().NPCTakesMouthItem();  // nothing left to take
  EXPECT_EQ(Haptics::Recorded().size(), 1u) << "nothing delivered, nothing felt";
}

TEST_F(DogTest, ADeliveryIsNotFeltWithVibrationOff) {
  // Set before the room is loaded, so it holds for the whole fetch and delivery. Apart from this
  // the steps are those of the test above.
  Settings::vibration = false;
  LoadRoom(ItemJson("Keys", "KEYS", {3, 0}));
  FetchItem({3, 0});
  Dog().NPCTakesMouthItem();
  EXPECT_TRUE(Haptics::Recorded().empty());
}

}  // namespace
}  // namespace dw::test
