// World fixtures: doors and warps, the camera's target and bounds, the vase, delayed removal,
// scenery depth and toggle volumes. Contacts are delivered by calling the trigger hook directly,
// so these tests do not depend on the physics step.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "dog/CameraController.h"
#include "dog/DelayedRemove.h"
#include "dog/DoorObj.h"
#include "dog/FlowerVase.h"
#include "dog/PlaceZObj.h"
#include "dog/PlayerDog.h"
#include "dog/ToggleVolume.h"
#include "dog/WarpLevelObj.h"
#include "npc/IrisNPC.h"
#include "persistence/SaveSystem.h"
#include "platform/Sprite.h"
#include "platform/World.h"

namespace dw::test {
namespace {

// Gives each test the scene directory that holds fixtures_arrival, plus helpers to fetch a
// component by path and to build a contact for a direct TriggerEntered call.
class FixturesTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    loader->AddSceneDir(DOGWEEK_TEST_SCENES);
  }
  template <class T>
  Ref<T> Part(const std::string& path) {
    // EXPECT is used because gtest's ASSERT macros work only in functions returning void. A
    // missing object is therefore reported here and an empty reference handed back.
    auto o = world->Find(path);
    EXPECT_TRUE(o) << path;
    return o ? o->Get<T>() : Ref<T>();
  }
  // Only the other object is filled in; the first member keeps its default value.
  static Contact From(const Ref<SceneObject>& o) { return Contact{{}, o, false}; }
};

// Enters the same door twice, once too early and once late enough. The early try must leave no
// trace: no doorLoad flag, no saved file and no scene change.
TEST_F(FixturesTest, DoorWorksOnlyAfterTwoSecondsAndSavesTheSceneItLeaves) {
  LoadJson(R"({ "name": "a", "objects": [
    { "name": "Door", "tag": "gatePair", "components": [ { "type": "DoorObj", "nextScene": "fixtures_arrival" } ] },
    { "name": "Dog" } ] })");
  auto door = Part<DoorObj>("Door");
  auto dog = world->Find("Dog");
  Step(90);  // 1.5 s
  door->TriggerEntered(From(dog));
  Step();
  EXPECT_FALSE(DoorObj::doorLoad);
  EXPECT_EQ(log.CountStartingWith(" SaveData path "), 0);
  EXPECT_NE(world->ActiveSceneName(), "fixtures_arrival");

  // 90 + 1 + 36 frames make 127, about 2.12 s, just beyond the two-second wait.
  Step(36);  // past 2.1 s
  door->TriggerEntered(From(dog));
  // The flag, the exit tag and the save are all in place as soon as TriggerEntered returns, while
  // the new scene becomes active in the following step. Saving later would write the wrong scene's
  // level file.
  EXPECT_TRUE(DoorObj::doorLoad);
  EXPECT_EQ(DoorObj::tagDoorExit, "gatePair");
  EXPECT_EQ(log.CountStartingWith(" SaveData path "), 1) << "the level file of the scene being left is written first";
  Step();
  EXPECT_EQ(world->ActiveSceneName(), "fixtures_arrival");
}

TEST_F(FixturesTest, InactiveDoorCountsNoTime) {
  LoadJson(R"({ "name": "a", "objects": [
    { "name": "Door", "active": false, "tag": "pair", "components": [ { "type": "DoorObj", "nextScene": "fixtures_arrival" } ] } ] })");
  // 180 frames pass while the door is off and 30 while it is on. If the clock ran for inactive
  // objects it would show 3.5 s here and the door would open.
  Step(180);
  auto door = world->Find("Door");
  door->SetActive(true);
  Step(30);
  door->Get<DoorObj>()->TriggerEntered(Contact{});
  EXPECT_FALSE(DoorObj::doorLoad) << "3 s switched off plus 0.5 s on is not 2 s of running";
}

TEST_F(FixturesTest, WarpWorksAtOnceWithItsLogLineAndTheArrivalTag) {
  LoadJson(R"({ "name": "a", "objects": [
    { "name": "Warp", "components": [ { "type": "WarpLevelObj", "nextScene": "fixtures_arrival", "warpInPoint": { "ref": "Arrive" } } ] },
    { "name": "Arrive", "tag": "frontPair" },
    { "name": "Dog" } ] })");
  // No step has run since loading, so a warp has no waiting time. The exit tag is taken from the
  // object warpInPoint refers to, whereas the door above used its own tag.
  Part<WarpLevelObj>("Warp")->TriggerEntered(From(world->Find("Dog")));
  EXPECT_TRUE(log.Contains("Warp on trigger enter Dog"));
  EXPECT_TRUE(DoorObj::doorLoad);
  EXPECT_EQ(DoorObj::tagDoorExit, "frontPair");
  EXPECT_EQ(log.CountStartingWith(" SaveData path "), 1);
  Step();
  EXPECT_EQ(world->ActiveSceneName(), "fixtures_arrival");
}

// One row of the camera table: where the dog stands, what Iris is doing, which optional references
// are set, and where the camera must end up after its bounds are applied.
struct CameraCase {
  const char* name;
  float dogX, dogY;
  IrisNPC::STATES irisState;
  bool withIris, withBackyard, withGate;
  float wantX, wantY;
};
// gtest finds this overload by argument-dependent lookup and shows the case name in failures
// instead of the struct's raw bytes.
void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.name; }

class CameraCases : public FixturesTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraCases, FollowsTheRightTargetInsideItsBounds) {
  const CameraCase& c = GetParam();
  // Iris, the backyard and the gate stand at different points, all inside the bounds of -1 to 1
  // and -2 to 2. Their positions are thus never clamped, and the camera's final position tells
  // which target it chose.
  LoadJson(R"({ "name": "a", "objects": [
    { "name": "Cam", "position": [0, 0, -10], "components": [ { "type": "CameraController",
        "minX": -1, "maxX": 1, "minY": -2, "maxY": 2 } ] },
    { "name": "Dog", "position": [0, 0, 0] },
    { "name": "Iris", "position": [-0.25, 0.5, 0] },
    { "name": "Backyard", "position": [0.75, -1.5, 0] },
    { "name": "Gate", "position": [-0.75, 1.5, 0] } ] })");
  auto dogObj = world->Find("Dog");
  dogObj->SetPosition({c.dogX, c.dogY, 0});
  PlayerDog::staticThis = dogObj->Add<PlayerDog>();
  // The Iris object exists in every case; withIris decides whether it carries the component and
  // whether staticThis points to it.
  if (c.withIris) {
    IrisNPC::staticThis = world->Find("Iris")->Add<IrisNPC>();
    IrisNPC::staticThis->currentState = c.irisState;
  }
  auto cam = Part<CameraController>("Cam");
  // The references are set here and not in the JSON, so that a case can leave one empty and check
  // the fallback.
  if (c.withBackyard) cam->backyardObj = world->Find("Backyard");
  if (c.withGate) cam->gateObj = world->Find("Gate");
  // A single step must bring the camera all the way to its target; easing towards it over several
  // frames would fail the exact comparisons.
  Step();
  Vec3 p = world->Find("Cam")->Position();
  EXPECT_FLOAT_EQ(p.x, c.wantX);
  EXPECT_FLOAT_EQ(p.y, c.wantY);
  EXPECT_FLOAT_EQ(p.z, -10) << "the camera keeps its own depth";
}

using S = IrisNPC::STATES;
// The first three rows test the clamp, which works on each axis separately: (3, 0) becomes (1, 0)
// and (-4, -9) becomes (-1, -2). The others test the choice of target. A state whose backyard or
// gate reference is missing falls back to the dog, even for NEIGHBORHOOD_TEXT, where the gate only
// has to be present and Iris is the one shown.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, CameraCases,
    ::testing::Values(
        CameraCase{"dog_right_of_bounds", 3, 0, S::IDLE, false, false, false, 1, 0},
        CameraCase{"dog_inside_bounds", -0.5f, 1, S::IDLE, false, false, false, -0.5f, 1},
        CameraCase{"dog_below_and_left", -4, -9, S::IDLE, false, false, false, -1, -2},
        CameraCase{"iris_idle_dog_followed", 0.5f, 0.5f, S::IDLE, true, true, true, 0.5f, 0.5f},
        CameraCase{"iris_training_call", 0.5f, 0.5f, S::TRAINING_PREP, true, false, false, -0.25f, 0.5f},
        CameraCase{"backyard_text2_without_backyard_follows_dog", 0.5f, 0.5f, S::BACKYARD_TEXT2, true, false, true,
                   0.5f, 0.5f},
        CameraCase{"backyard_text2_shows_backyard", 0.5f, 0.5f, S::BACKYARD_TEXT2, true, true, false, 0.75f, -1.5f},
        CameraCase{"neighborhood_text_needs_gate", 0.5f, 0.5f, S::NEIGHBORHOOD_TEXT, true, false, false, 0.5f, 0.5f},
        CameraCase{"neighborhood_text_with_gate_shows_iris", 0.5f, 0.5f, S::NEIGHBORHOOD_TEXT, true, false, true,
                   -0.25f, 0.5f},
        CameraCase{"neighborhood_text2_shows_gate", 0.5f, 0.5f, S::NEIGHBORHOOD_TEXT2, true, false, true, -0.75f,
                   1.5f}));

// The scene has neither a dog nor Iris, so the camera must keep its authored position for several
// frames instead of jumping to the origin.
TEST_F(FixturesTest, CameraWithNoTargetStaysWhereItIs) {
  LoadJson(R"({ "name": "a", "objects": [
    { "name": "Cam", "position": [0.5, 0.25, -10], "components": [ { "type": "CameraController" } ] } ] })");
  Step(3);
  Vec3 p = world->Find("Cam")->Position();
  EXPECT_FLOAT_EQ(p.x, 0.5f);
  EXPECT_FLOAT_EQ(p.y, 0.25f);
}

TEST_F(FixturesTest, CameraShowsTheVaseWhileIrisPutsFlowersIn) {
  // The bounds of 50 either way are too wide to clamp anything here, so x is 8 for the vase and 3
  // for the dog.
  LoadJson(R"({ "name": "a", "objects": [
    { "name": "Cam", "components": [ { "type": "CameraController", "minX": -50, "maxX": 50, "minY": -50, "maxY": 50 } ] },
    { "name": "Vase", "position": [8, 7, 7], "components": [ { "type": "FlowerVase" } ] },
    { "name": "Iris" }, { "name": "Dog", "position": [3, 3, 3] } ] })");
  PlayerDog::staticThis = world->Find("Dog")->Add<PlayerDog>();
  IrisNPC::staticThis = world->Find("Iris")->Add<IrisNPC>();
  IrisNPC::staticThis->flowersVase = Part<FlowerVase>("Vase");
  IrisNPC::staticThis->currentState = S::PUT_FLOWERS_IN_VASE;
  Step();
  EXPECT_FLOAT_EQ(world->Find("Cam")->Position().x, 8);
  // Back in IDLE the camera returns to the dog at once, though flowersVase is still set: the state
  // decides, not the reference.
  IrisNPC::staticThis->currentState = S::IDLE;
  Step();
  EXPECT_FLOAT_EQ(world->Find("Cam")->Position().x, 3);
}

// Starts each test with a vase of three bunches, the first one showing. The tests read the result
// as three flags in list order.
class VaseTest : public FixturesTest {
 protected:
  void SetUp() override {
    FixturesTest::SetUp();
    LoadJson(R"({ "name": "a", "objects": [
      { "name": "Vase", "components": [ { "type": "FlowerVase",
          "flowerList": [ { "ref": "Vase/B1" }, { "ref": "Vase/B2" }, { "ref": "Vase/B3" } ] } ],
        "children": [ { "name": "B1" }, { "name": "B2", "active": false }, { "name": "B3", "active": false } ] } ] })");
    vase = Part<FlowerVase>("Vase");
  }
  std::vector<bool> Shown() {
    return {world->Find("Vase/B1")->ActiveSelf(), world->Find("Vase/B2")->ActiveSelf(),
            world->Find("Vase/B3")->ActiveSelf()};
  }
  Ref<FlowerVase> vase;
};

TEST_F(VaseTest, NewBunchClearsTheVaseThenAppearsAfterSevenTenths) {
  // FLOWERS2 stands for the second entry of flowerList. The bunch on show disappears during the
  // call itself, before any frame has run.
  vase->AddFlowers(ITEM_TYPE::FLOWERS2);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
  Step(40);  // 0.67 s
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
  // 43 frames make about 0.72 s, the first check beyond the 0.7 s delay; the check before it was
  // at 0.67 s.
  Step(3);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(vase->currentState, FlowerVase::STATES::ADD_FLOWERS);
  Step(120);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false})) << "it stays until the next bunch";
}

TEST_F(VaseTest, OtherItemKindsChangeNothing) {
  // Keys are no flowers, so the first bunch stays visible and the vase never leaves WAITING.
  vase->AddFlowers(ITEM_TYPE::KEYS);
  Step(60);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(vase->currentState, FlowerVase::STATES::WAITING);
}

TEST_F(FixturesTest, VaseWithTooFewBunchesShowsNothingInsteadOfReadingPastItsList) {
  LoadJson(R"({ "name": "a", "objects": [
    { "name": "Vase", "components": [ { "type": "FlowerVase", "flowerList": [ { "ref": "Vase/B1" } ] } ],
      "children": [ { "name": "B1" } ] } ] })");
  // FLOWERS3 asks for a third entry in a list of one. The old bunch is still cleared first, which
  // is why B1 ends up hidden with nothing in its place.
  Part<FlowerVase>("Vase")->AddFlowers(ITEM_TYPE::FLOWERS3);
  Step(60);
  EXPECT_FALSE(world->Find("Vase/B1")->ActiveSelf());
}

TEST_F(FixturesTest, DelayedRemoveHidesItsTargetThenItselfInTheFirstFrameAfterTwoSeconds) {
  LoadJson(R"({ "name": "a", "objects": [
    { "name": "Remover", "components": [ { "type": "DelayedRemove", "removeMe": { "ref": "Whistle" } } ] },
    { "name": "Whistle" } ] })");
  Step(120);  // exactly 2 s: not yet past it
  EXPECT_TRUE(world->Find("Whistle")->ActiveSelf());
  // Frame 121 is the first with more than two seconds on the clock. Target and remover are both
  // switched off in it.
  Step(1);
  EXPECT_FALSE(world->Find("Whistle")->ActiveSelf());
  EXPECT_FALSE(world->Find("Remover")->ActiveSelf());
}

TEST_F(FixturesTest, DelayedRemoveCountsFromItsStartNotFromAddObj) {
  LoadJson(R"({ "name": "a", "objects": [
    { "name": "Remover", "components": [ { "type": "DelayedRemove" } ] }, { "name": "Whistle" } ] })");
  // 150 frames are 2.5 s, so the delay has already run out when the whistle is handed over, and
  // one more frame removes it. A timer restarted by AddObj would need another two seconds.
  Step(150);
  EXPECT_TRUE(world->Find("Remover")->ActiveSelf()) << "nothing to remove yet";
  Part<DelayedRemove>("Remover")->AddObj(world->Find("Whistle"));
  Step(1);
  EXPECT_FALSE(world->Find("Whistle")->ActiveSelf());
}

TEST_F(FixturesTest, PlaceZSortsSceneryWithTheCharacters) {
  LoadJson(R"({ "name": "a", "objects": [
    { "name": "Plant", "position": [3, -2.5, 0], "components": [ { "type": "Sprite", "sortingOrder": 1 }, { "type": "PlaceZObj" } ] } ] })");
  Step();
  auto plant = world->Find("Plant");
  // The authored order 1 is replaced by one worked out from the plant's height in the room, and z
  // takes the value of y. The x position must stay untouched.
  EXPECT_EQ(plant->Get<Sprite>()->sortingOrder, 5);
  EXPECT_FLOAT_EQ(plant->Position().z, -2.5f);
  EXPECT_FLOAT_EQ(plant->Position().x, 3);
}

TEST_F(FixturesTest, ToggleVolumeSetsEveryListedFlagAndAnEmptyListChangesNothing) {
  LoadJson(R"({ "name": "a", "objects": [
    { "name": "Outside", "components": [ { "type": "ToggleVolume", "triggerActive": false,
        "triggerList": [ { "ref": "Roof" }, { "ref": "Walls" } ] } ] },
    { "name": "Empty", "components": [ { "type": "ToggleVolume", "triggerActive": true } ] },
    { "name": "Roof" }, { "name": "Walls" } ] })");
  // The empty contact shows that the volume needs no particular visitor to act. triggerActive is
  // the value written to each listed object, so false on Outside switches both the roof and the
  // walls off.
  Part<ToggleVolume>("Empty")->TriggerEntered(Contact{});
  EXPECT_TRUE(world->Find("Roof")->ActiveSelf());
  Part<ToggleVolume>("Outside")->TriggerEntered(Contact{});
  EXPECT_FALSE(world->Find("Roof")->ActiveSelf());
  EXPECT_FALSE(world->Find("Walls")->ActiveSelf());
}

}  // namespace
}  // namespace dw::test
