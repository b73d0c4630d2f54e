// Carryable items: taken into the mouth on touch, carried at the mouth in the draw order the walk
// calls for (read in late update, the same frame the dog moved), dropped on the floor or onto
// furniture, glowing while tapped or just dropped.
#include <gtest/gtest.h>

#include "DogFixture.h"
#include "platform/Sprite.h"

namespace dw::test {
namespace {

using IS = PickupObj::STATES;

// The dog keeps walking after the pointer is lifted, so a tap is enough to send it to an item. The
// second walk leads over the shoes while the keys are in the mouth.
TEST_F(DogTest, WalkingIntoAnItemTakesItIntoTheMouthButNeverASecondOne) {
  LoadRoom(ItemJson("Keys", "KEYS", {3, 0}) + "," + ItemJson("Shoes", "SHOES", {-3, 0}));
  auto keys = Item("Keys");
  auto shoes = Item("Shoes");
  Tap({3, 0});
  Frames(60);
  ASSERT_EQ(Dog().pickupMouthObj, keys);
  EXPECT_EQ(keys->currentState, IS::PLAYER_MOUTH);
  EXPECT_EQ(keys->PlayerOwner(), PlayerDog::staticThis);
  EXPECT_EQ(keys->attachSprite, world->Find("Dog/Alex/Mouth")->Get<Sprite>()) << "the mouth's sprite is recorded";
  // The pointer was lifted before the dog reached the keys, and only a release after the pickup
  // arms the drop.
  EXPECT_FALSE(Dog().closeDrop);

  Tap({-3, 0});
  Frames(100);
  EXPECT_EQ(Dog().pickupMouthObj, keys);
  EXPECT_EQ(shoes->currentState, IS::ON_GROUND) << "a full mouth walks past";
  EXPECT_NEAR(shoes->Object().Position().x, -3, 1e-4f);
}

TEST_F(DogTest, TheHeadAlonePicksItemsUp) {
  // Without the body's box collider the head's trigger circle is all that can touch the toy. The
  // tap goes two units beyond the toy, so the dog passes over it.
  LoadRoom(ItemJson("Toy", "DOG_TOY", {4, 0}), {0, 0}, "dogroom", /*body=*/false);
  Tap({6, 0});
  Frames(60);
  EXPECT_EQ(Dog().pickupMouthObj, Item("Toy"));
}

struct CarryCase {
  const char* name;
  Vec2 press;
  bool thenStand;  // the walk has ended when the item is looked at
  Vec2 offset;     // of the item from the dog
  int order;
  Vec2 headOffset;
};

void PrintTo(const CarryCase& c, std::ostream* os) { *os << c.name; }

class Carrying : public DogTest, public ::testing::WithParamInterface<CarryCase> {};

TEST_P(Carrying, ItemStaysAtTheMouthOfTheFacingInTheRightDrawOrder) {
  const CarryCase& c = GetParam();
  // The keys lie within the dog's reach at its start, so two frames are enough to pick them up
  // without a step. This leaves the dog with no walking direction, which the never_walked case
  // relies on.
  LoadRoom(ItemJson("Keys", "KEYS", {0, 0.2f}));
  Frames(2);
  auto keys = Item("Keys");
  ASSERT_EQ(Dog().pickupMouthObj, keys) << "picked up where the dog stands";
  auto head = world->Find("Dog/Alex/Head");
  // Ten held frames leave the dog in the middle of its walk. The standing cases then lift the
  // pointer and wait 200 frames for the walk to end.
  Hold(c.press, 10);
  if (c.thenStand) {
    Release();
    Frames(200);
    ASSERT_EQ(Dog().currentState, PlayerDog::STATES::IDLE);
  }
  // Late update read this frame's step: the item sits at the dog as it stands now.
  Vec3 dog = DogPos();
  // Both positions are read after the same frame. An item placed before the dog moved would trail
  // by one step and miss the 1e-4 tolerance.
  Vec3 item = keys->Object().Position();
  EXPECT_NEAR(item.x - dog.x, c.offset.x, 1e-4f);
  EXPECT_NEAR(item.y - dog.y, c.offset.y, 1e-4f);
  EXPECT_NEAR(item.z, dog.z + c.offset.y, 1e-4f) << "depth offset equals the y offset";
  EXPECT_EQ(keys->spriteRender->sortingOrder, c.order);
  EXPECT_NEAR(head->Position().x - dog.x, c.headOffset.x, 1e-4f);
  EXPECT_NEAR(head->Position().y - dog.y, c.headOffset.y, 1e-4f);
  EXPECT_NEAR(head->Position().z, dog.z, 1e-4f);
  // Input is shared by the whole process, so the walking cases lift the pointer before they end.
  if (!c.thenStand) Release();
}

// Once the dog stands, its head trigger returns to this one offset whichever way it faces, while
// the carried item keeps the offset of the last direction.
const Vec2 kHeadStill = PickupObj::mouthOffsetIdle;

// The dog's own sprite has order 5, so 6 draws the item in front of it and 4 behind, as when it
// walks away from the viewer. Walking down is the one direction where item and head part: the item
// sits 0.35 above the dog's origin and the head 0.4 below it.
INSTANTIATE_TEST_SUITE_P(
    Dog, Carrying,
    ::testing::Values(CarryCase{"walking_right_in_front", {8, 0}, false, {1.3f, 0}, 6, {1.3f, 0}},
                      CarryCase{"standing_right_in_front", {8, 0}, true, {1.3f, 0}, 6, kHeadStill},
                      CarryCase{"walking_left_in_front", {-8, 0}, false, {-1.3f, 0}, 6, {-1.3f, 0}},
                      CarryCase{"standing_left_in_front", {-8, 0}, true, {-1.3f, 0}, 6, kHeadStill},
                      CarryCase{"walking_up_behind", {0, 5}, false, {0, 0.5f}, 4, {0, 0.5f}},
                      CarryCase{"standing_up_behind", {0, 5}, true, {0, 0.5f}, 4, kHeadStill},
                      CarryCase{"walking_down_at_the_muzzle", {0, -5}, false, {0, 0.35f}, 6, {0, -0.4f}},
                      CarryCase{"standing_down_at_the_muzzle", {0, -5}, true, {0, 0.35f}, 6, kHeadStill},
                      CarryCase{"diagonal_counts_as_vertical", {4, 4}, false, {0, 0.5f}, 4, {0, 0.5f}},
                      CarryCase{"never_walked_faces_the_viewer", {0.3f, 0.2f}, false, {0, 0.35f}, 6, kHeadStill}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PickupDirection, EqualSidesCountAsVerticalAndNoStepAsDown) {
  using D = PickupObj::DIRECTION;
  struct Case {
    Vec2 step;
    D want;
  };
  // The larger side of the step decides: (-1, 0.5) is LEFT. With equal sides the sign of y
  // decides, so (0.5, 0.5) is UP, and a step of zero, having no positive y, is DOWN.
  for (const Case& c : {Case{{1, 0}, D::RIGHT}, Case{{-1, 0.5f}, D::LEFT}, Case{{0.5f, 0.5f}, D::UP},
                        Case{{-0.5f, -0.5f}, D::DOWN}, Case{{0, 0}, D::DOWN}, Case{{0, 0.1f}, D::UP}})
    EXPECT_EQ(PickupObj::DirectionOf(c.step), c.want) << c.step.x << "," << c.step.y;
}

// ---- dropping ---------------------------------------------------------------------------------

struct DropCase {
  const char* name;
  std::string furniture;  // objects beside the item
  Vec2 press;             // relative to the dog
  Vec2 wantAt;            // relative to the press
  int wantOrder;
  int furnitureOrder;  // -1: no furniture under the point
};

// Each row drops the same keys at the same spot beside the dog; only what lies under the press
// changes.
class Dropping : public DogTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Dropping, ItemLandsOnFurnitureOrBelowThePressOnTheFloor) {
  const DropCase& c = GetParam();
  // The dog starts at x 6 and walks left to the keys at x 3, so it approaches from the side away
  // from the furniture.
  LoadRoom(ItemJson("Keys", "KEYS", {3, 0}) + (c.furniture.empty() ? "" : "," + c.furniture), {6, 0});
  auto keys = Item("Keys");
  FetchItem({3, 0});
  ASSERT_EQ(Dog().pickupMouthObj, keys);
  ASSERT_TRUE(Dog().closeDrop);
  Vec2 press = DogPos().XY() + c.press;
  Hold(press);
  EXPECT_EQ(Dog().currentState, PlayerDog::STATES::JUST_DROPPED);
  EXPECT_FALSE(Dog().pickupMouthObj);
  EXPECT_EQ(Dog().transferItemType, ITEM_TYPE::NONE);
  EXPECT_EQ(keys->currentState, IS::JUST_DROPPED);
  EXPECT_TRUE(world->Find("Keys/Glow")->ActiveSelf());
  Vec3 at = keys->Object().Position();
  // On furniture the item lands exactly at the press; on the floor it lands 0.7 below it.
  EXPECT_NEAR(at.x, press.x + c.wantAt.x, 1e-4f);
  EXPECT_NEAR(at.y, press.y + c.wantAt.y, 1e-4f);
  EXPECT_EQ(keys->spriteRender->sortingOrder, c.wantOrder);
  if (c.furnitureOrder >= 0) {
    EXPECT_GT(c.wantOrder, c.furnitureOrder) << "drawn on top of the furniture";
  } else {
    EXPECT_LT(c.wantOrder, PickupObj::defaultingSorting) << "on the floor, behind standing furniture";
  }

  Hold(press, 30);
  EXPECT_EQ(Dog().currentState, PlayerDog::STATES::JUST_DROPPED) << "until the pointer is lifted";
  Release();
  EXPECT_EQ(Dog().currentState, PlayerDog::STATES::IDLE);
  // With the 30 held frames and the release, about 1.5 s have passed since the drop, so the
  // one-second glow is over.
  Frames(60);
  EXPECT_EQ(keys->currentState, IS::ON_GROUND) << "glows for 1 s";
  EXPECT_FALSE(world->Find("Keys/Glow")->ActiveSelf());
}

// Adds a sprite to the box, because the furniture's sorting order is read from it. The extra text
// starts with a comma since it continues the box's component list.
static std::string Table(int order, float x0, float y0, float x1, float y1) {
  return DogTest::BoxJson("Table", x0, y0, x1, y1, false,
                          R"(, { "type": "Sprite", "sortingOrder": )" + std::to_string(order) + " }");
}

// The dog stops near x 3, so the press falls near x 1.8, inside the boxes that end at 1.95. Its
// body is 2 wide and reaches to about x 2, so it stands just clear of them. Dropped items get the
// furniture's order plus 3: 10 gives 13 and 5 gives 8. A box without a sprite has no order to
// build on and counts as floor.
INSTANTIATE_TEST_SUITE_P(
    Dog, Dropping,
    ::testing::Values(DropCase{"bare_floor", "", {-1.2f, 0}, {0, -0.7f}, 0, -1},
                      DropCase{"table_of_order_10", Table(10, 0, -3, 1.95f, 3), {-1.2f, 0}, {0, 0}, 13, 10},
                      DropCase{"standing_furniture", Table(5, 0, -3, 1.95f, 3), {-1.2f, 0}, {0, 0}, 8, 5},
                      DropCase{"collider_without_sprite_is_floor",
                               DogTest::BoxJson("Wall", 0, -3, 1.95f, 3),
                               {-1.2f, 0},
                               {0, -0.7f},
                               0,
                               -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DogTest, DropNeedsTheDogToHaveLiftedThePointerAfterThePickup) {
  LoadRoom(ItemJson("Keys", "KEYS", {3, 0}));
  Hold({3, 0}, 60);  // held all the way onto the item
  auto keys = Item("Keys");
  ASSERT_EQ(Dog().pickupMouthObj, keys);
  EXPECT_FALSE(Dog().closeDrop);
  // The same press is made twice, 1.2 above the dog. While the drop is not armed it starts a walk;
  // after the release below it drops the keys.
  Hold(DogPos().XY() + Vec2{0, 1.2f});
  EXPECT_EQ(Dog().currentState, PlayerDog::STATES::WALKING) << "not armed: the press walks";
  EXPECT_EQ(Dog().pickupMouthObj, keys);
  Release();
  EXPECT_TRUE(Dog().closeDrop);
  EXPECT_TRUE(keys->CanBeDropped());
  Frames(30);
  Hold(DogPos().XY() + Vec2{0, 1.2f});
  EXPECT_EQ(Dog().currentState, PlayerDog::STATES::JUST_DROPPED);
  EXPECT_FALSE(Dog().pickupMouthObj);
  Release();
}

TEST_F(DogTest, JustDroppedItemCannotBePickedUpAgainForASecond) {
  LoadRoom(ItemJson("Keys", "KEYS", {3, 0}));
  auto keys = Item("Keys");
  FetchItem({3, 0});
  // A floor drop lands 0.7 below the press, so the keys come to rest half a unit to the right of
  // the dog, where its colliders already overlap them.
  Vec2 press = DogPos().XY() + Vec2{0.5f, 0.7f};  // lands 0.7 lower: right on the dog
  Tap(press);
  ASSERT_EQ(keys->currentState, IS::JUST_DROPPED);
  EXPECT_FALSE(keys->TryPlayerPickup(PlayerDog::staticThis));
  Frames(70);
  EXPECT_EQ(keys->currentState, IS::ON_GROUND);
  EXPECT_FALSE(Dog().pickupMouthObj) << "pickups happen on entering, not while staying";
  // The dog has to leave the keys completely before it returns, since a new pickup needs a new
  // entering contact.
  Tap(DogPos().XY() + Vec2{-5, 0});
  Frames(40);
  Tap({3.5f, 0});
  Frames(80);
  EXPECT_EQ(Dog().pickupMouthObj, keys) << "leaving and coming back picks it up";
}

TEST_F(DogTest, UnarmedOrRefusedDropsChangeNothing) {
  LoadRoom(ItemJson("Keys", "KEYS", {3, 0}));
  auto keys = Item("Keys");
  EXPECT_FALSE(keys->PlayerDropMe()) << "not in the mouth";
  Tap({3, 0});
  Frames(60);
  ASSERT_EQ(keys->currentState, IS::PLAYER_MOUTH);
  Vec3 before = keys->Object().Position();
  // The keys are in the mouth by now, but the tap was released before the pickup, so the drop is
  // still not armed. A refusal must leave both state and position as they were.
  EXPECT_FALSE(keys->PlayerDropMe()) << "not armed";
  EXPECT_EQ(keys->currentState, IS::PLAYER_MOUTH);
  EXPECT_EQ(keys->Object().Position(), before);
}

TEST_F(DogTest, TappingAnItemOnTheGroundMakesItGlowBriefly) {
  LoadRoom(ItemJson("Keys", "KEYS", {5, 4}));
  auto keys = Item("Keys");
  auto glow = world->Find("Keys/Glow");
  Frame();
  keys->Tapped();
  EXPECT_EQ(keys->currentState, IS::TAPPED);
  EXPECT_TRUE(glow->ActiveSelf());
  Frames(30);
  keys->Tapped();
  // Thirty frames are half a second. A tap that restarted the glow would have set the time back to
  // 0.
  EXPECT_GT(keys->currentStateTime, 0.4f) << "a second tap while glowing changes nothing";
  // 46 frames in all, about 0.77 s, are enough to end a tap's glow, which is shorter than the full
  // second after a drop.
  Frames(16);
  EXPECT_EQ(keys->currentState, IS::ON_GROUND);
  EXPECT_FALSE(glow->ActiveSelf());
}

TEST_F(DogTest, ATappedItemCanStillBePickedUpAndATapInTheMouthDoesNothing) {
  LoadRoom(ItemJson("Keys", "KEYS", {3, 0}));
  auto keys = Item("Keys");
  Frame();
  // Unlike JUST_DROPPED, the TAPPED state does not keep the dog from taking the item, and the glow
  // must be off once it is carried.
  keys->Tapped();
  Tap({3, 0});
  Frames(40);
  ASSERT_EQ(keys->currentState, IS::PLAYER_MOUTH);
  EXPECT_FALSE(world->Find("Keys/Glow")->ActiveSelf());
  keys->Tapped();
  EXPECT_EQ(keys->currentState, IS::PLAYER_MOUTH);
}

TEST_F(DogTest, ForceDropReturnsToTheScenesStartNotTheLastDrop) {
  LoadRoom(ItemJson("Keys", "KEYS", {3, 0}));
  auto keys = Item("Keys");
  FetchItem({3, 0});
  // Leaves the keys about 0.5 above their start: 1.2 up for the press, 0.7 down for the floor. The
  // two walks below lead the dog away and back over them to pick them up again, so the start (3,
  // 0) and the last drop near (3, 0.5) can be told apart.
  Tap(DogPos().XY() + Vec2{0, 1.2f});
  Frames(70);
  Tap(DogPos().XY() + Vec2{0, 3});
  Frames(45);
  Tap(DogPos().XY() + Vec2{0, -3});
  Frames(60);
  ASSERT_EQ(Dog().pickupMouthObj, keys);
  keys->ForceDrop();
  EXPECT_EQ(keys->currentState, IS::ON_GROUND);
  EXPECT_NEAR(keys->Object().Position().x, 3, 1e-4f);
  EXPECT_NEAR(keys->Object().Position().y, 0, 1e-4f);
}

}  // namespace
}  // namespace dw::test
