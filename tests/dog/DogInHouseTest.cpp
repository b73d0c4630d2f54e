// The dog in the shipped house: the template's wiring, the house's dog bed and items, and a
// scripted run through the headless runner (walk to the toy, carry it, drop it on a table).
// The scene holds just the house layout, its mislaid things and the dog, so the checks see only
// their content.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "Fixture.h"
#include "dog/DogHead.h"
#include "dog/PickupObj.h"
#include "dog/PlayerDog.h"
#include "dog/SleepSpots.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Layers.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "platform/Time.h"

namespace dw::test {
namespace {

// Loads the house scene by name and runs one step before each test body. The scene directory has
// to be added before LoadNow can find dog_house in it.
class HouseDog : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    loader->AddSceneDir(std::string(DOGWEEK_TEST_SCENES) + "/dog");
    world->LoadNow("dog_house");
    Step();
  }
};

TEST_F(HouseDog, TemplateWiresTheDogForPickupsRaysAndTransfers) {
  ASSERT_TRUE(PlayerDog::staticThis);
  PlayerDog& dog = *PlayerDog::staticThis;
  SceneObject& self = dog.Object();
  EXPECT_NEAR(self.Position().x, 15, 1e-4f);
  EXPECT_NEAR(self.Position().y, 0, 1e-4f);
  ASSERT_TRUE(self.Parent());
  EXPECT_TRUE(self.Parent()->Persistent()) << "the flower transfer items persist under the dog's group";
  EXPECT_NE(self.Layer(), Layers::kDefault) << "the walk ray must not see the dog";
  ASSERT_TRUE(dog.animator);
  ASSERT_TRUE(dog.mouthAttachObj);
  EXPECT_TRUE(dog.mouthAttachObj->Get<Sprite>());
  auto head = self.GetInChildren<DogHead>();
  ASSERT_TRUE(head);
  EXPECT_EQ(head->playerOwner.Get(), &dog);
  EXPECT_NE(head->Object().Layer(), Layers::kDefault);

  // The position in transferItemList matters as well as the content, so entry i is compared with
  // kind i. A list holding the right flowers in another order fails.
  const ITEM_TYPE order[] = {ITEM_TYPE::FLOWERS1, ITEM_TYPE::FLOWERS2, ITEM_TYPE::FLOWERS3};
  ASSERT_EQ(dog.transferItemList.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(dog.transferItemList[i]);
    EXPECT_EQ(dog.transferItemList[i]->itemType, order[i]);
    EXPECT_EQ(dog.transferItemList[i]->Object().Parent(), self.Parent()) << "parked beside the dog";
    EXPECT_FALSE(dog.transferItemList[i]->Object().ActiveSelf());
  }
  // The ray covers just half a unit to the right of the dog's start and reads the Default layer
  // alone.
  EXPECT_FALSE(Physics::Raycast(self.Position().XY(), {1, 0}, 0.5f, Layers::Mask({"Default"})))
      << "nothing solid on the dog's start";
}

TEST_F(HouseDog, HouseHasADogBedMainCameraAndItemsOnTheirOwnLayer) {
  auto beds = world->FindAllWithTag("dogBed");
  ASSERT_EQ(beds.size(), 1u);
  EXPECT_TRUE(beds[0]->Get<DogSleepObj>());
  // The wide tolerance lets the bed be moved by up to one unit in each direction without breaking
  // the test.
  EXPECT_NEAR(beds[0]->Position().x, 4, 1.0f);
  EXPECT_NEAR(beds[0]->Position().y, 5, 1.0f);
  ASSERT_TRUE(Camera::Main());
  EXPECT_FLOAT_EQ(Camera::Main()->orthographicSize, 6);

  std::set<ITEM_TYPE> kinds;
  for (auto& item : world->FindAll<PickupObj>(true)) {
    kinds.insert(item->itemType);
    EXPECT_NE(item->Object().Layer(), Layers::kDefault) << item->Object().Path();
    EXPECT_TRUE(item->itemGlow) << item->Object().Path();
    if (item->itemGlow) {
      EXPECT_FALSE(item->itemGlow->ActiveSelf()) << item->Object().Path();
    }
    // The transfer flowers are excused because their parent persists. Any other item may be a root
    // or sit directly under one: Things/Keys passes, House/Things/Keys does not.
    SceneObject* p = item->Object().Parent();
    bool transfer = p && p->Persistent();
    EXPECT_TRUE(transfer || !p || !p->Parent()) << item->Object().Path() << ": a root or a root's direct child";
  }
  // Checks the enum values 0 to 18, nineteen kinds. The set drops duplicates, so several items of
  // one kind are fine, but a kind with no item in the scene is reported by name.
  for (int k = 0; k <= 18; ++k)
    EXPECT_TRUE(kinds.count(static_cast<ITEM_TYPE>(k))) << "no " << EnumName(static_cast<ITEM_TYPE>(k));
}

TEST_F(HouseDog, AWalkFromTheDogBedStillStopsAtTheFurniture) {
  // The walk ray reads the first thing it meets; a bed on the ray's layer would hide the table.
  auto bed = world->FindAllWithTag("dogBed").front();
  // The dog is put straight onto the bed and given 60 frames to fall asleep. The assertion on
  // IsSleeping makes sure the walk below really starts from the bed and not from the hallway.
  PlayerDog& dog = *PlayerDog::staticThis;
  dog.Object().SetPosition(bed->Position());
  Step(60);
  ASSERT_TRUE(dog.IsSleeping());
  ASSERT_TRUE(Camera::Main());
  // Through the coffee table, towards the wall beyond it.
  Vec2 target{13, 1.9f};
  // One frame run by hand so that the press falls between the input reset and the world's update.
  // A press made before BeginFrame would be gone by the time the dog looks for it.
  Input::BeginFrame();
  Input::PointerDown(Camera::Main()->WorldToScreen(target));
  Time::BeginFrame(1.0f / 60);
  world->Frame();
  EXPECT_EQ(dog.currentState, PlayerDog::STATES::WALKING);
  // The press asked for x 13. A target below 9.6 shows that the ray met the table first; if it had
  // hit something at the bed, the dog could not have started a useful walk.
  EXPECT_LT(dog.targetMovePos.x, 9.6f) << "pulled back to the coffee table's edge";
}

// Every shipped gameplay scene: its trigger areas lie outside the layer the walk ray reads.
class ShippedScene : public WorldTest, public ::testing::WithParamInterface<const char*> {};

// Runs once for each scene named in the instantiation below. Solid colliders are skipped, since
// the walk ray is meant to hit those; a trigger on the Default layer would stop the dog at an area
// it should walk into.
TEST_P(ShippedScene, NoTriggerAreaLiesOnTheWalkRaysLayer) {
  world->LoadNow(GetParam());
  Step();
  int triggers = 0;
  for (auto& c : world->FindAll<Collider>(true)) {
    if (!c->isTrigger) continue;
    ++triggers;
    EXPECT_NE(c->Object().Layer(), Layers::kDefault) << c->Object().Path();
  }
  // Without this count a scene in which no trigger was found would pass the loop untested.
  EXPECT_GT(triggers, 0);
}

INSTANTIATE_TEST_SUITE_P(Dog, ShippedScene, ::testing::Values("house", "neighborhood"));

// Each of the nineteen names needs two files, the plain picture and one with the thought- prefix.
// A new kind of item has to be added to this list by hand, as it is not derived from the enum.
TEST(ItemArt, EveryKindHasItsPictureAndThoughtPicture) {
  namespace fs = std::filesystem;
  const char* names[] = {"dog-toy",       "sweater",      "keys",           "shoes",        "flowers1",
                         "grant-toy",     "clothes",      "knife",          "kitchen-item", "magazine",
                         "vase",          "toilet-paper", "whistle",        "flowers2",     "flowers3",
                         "sweater-grant", "umbrella",     "magazine-grant", "necklace"};
  for (const char* n : names) {
    EXPECT_TRUE(fs::exists(std::string(DOGWEEK_ASSETS) + "/art/items/carried/" + n + ".svg")) << n;
    EXPECT_TRUE(fs::exists(std::string(DOGWEEK_ASSETS) + "/art/items/carried/thought-" + n + ".svg")) << n;
  }
}

// ---- through the runner -------------------------------------------------------------------

std::vector<nlohmann::json> Probes(const std::string& out) {
  std::vector<nlohmann::json> v;
  std::istringstream in(out);
  // rfind with start position 0 can match at the very beginning only, so it acts as a starts-with
  // test. The prefix with its space is six characters long, and substr(6) leaves the bare JSON;
  // other output lines are ignored.
  for (std::string line; std::getline(in, line);)
    if (line.rfind("PROBE ", 0) == 0) v.push_back(nlohmann::json::parse(line.substr(6)));
  return v;
}

TEST(DogScenario, AQuickClickInOneFrameWalksTheDog) {
  // Down and up before the frame runs, as a quick mouse click or a touchpad tap arrives.
  std::string script = WriteTempFile("dog-quick-click.txt", "10 down-world 19 0\n10 up\n100 probe\n");
  // Both pointer events carry frame 10, so the release arrives before the world has seen the
  // press. The probe waits until frame 100 to give the dog time to reach x 19 and stop.
  std::string out, err;
  int rc = RunBinary({"--headless", "--scene", std::string(DOGWEEK_TEST_SCENES) + "/dog/dog_house.json", "--frames",
                      "100", "--script", script},
                     out, err);
  ASSERT_EQ(rc, 0) << err << out;
  auto probes = Probes(out);
  ASSERT_EQ(probes.size(), 1u) << out;
  EXPECT_NEAR(probes[0]["dog"]["x"].get<float>(), 19.0f, 0.2f);
  EXPECT_EQ(probes[0]["dog"]["state"], "IDLE");
}

TEST(DogScenario, WalksToTheToyCarriesItAndDropsItOnTheCoffeeTable) {
  // The script gives four probes, at frames 260, 360, 363 and 365, which the checks below read as
  // dog(0) to dog(3). The tap at 261 is on the dog itself: its release comes after the pickup, and
  // that is what arms the drop.
  std::string script = WriteTempFile("dog-carry.txt", R"(# down the hallway to the living room door, up to the toy
1 tap-world 6.0 0.0
150 tap-world 2.6 3.0
260 probe
# lift once (arms the drop), walk to the coffee table, press on its top beside the dog
261 tap-world 2.6 3.0
270 tap-world 9.0 2.7
360 probe
362 down-world 9.8 2.7
363 probe
364 up
365 probe
)");
  std::string out, err;
  int rc = RunBinary({"--headless", "--scene", std::string(DOGWEEK_TEST_SCENES) + "/dog/dog_house.json", "--frames",
                      "366", "--script", script},
                     out, err);
  ASSERT_EQ(rc, 0) << err << out;
  auto probes = Probes(out);
  ASSERT_EQ(probes.size(), 4u) << out;
  auto dog = [&](size_t i) { return probes[i]["dog"]; };
  EXPECT_EQ(dog(0)["mouth"], "DOG_TOY");
  EXPECT_NEAR(dog(0)["x"].get<float>(), 2.6f, 0.3f);
  EXPECT_NEAR(dog(0)["y"].get<float>(), 3.0f, 0.3f);
  EXPECT_EQ(dog(1)["mouth"], "DOG_TOY");
  EXPECT_EQ(dog(1)["state"], "IDLE");
  // The tap aimed at x 9.0, so coming to rest short of it shows the table's collider ended the
  // walk.
  EXPECT_LT(dog(1)["x"].get<float>(), 9.0f) << "stopped by the table";
  // The pointer goes down at frame 362 and is still down at this probe, which keeps the dog in
  // JUST_DROPPED. It is lifted at 364, and the probe at 365 finds the dog idle again.
  EXPECT_EQ(dog(2)["state"], "JUST_DROPPED");
  EXPECT_EQ(dog(2)["mouth"], "NONE");
  EXPECT_EQ(dog(3)["state"], "IDLE");
}

}  // namespace
}  // namespace dw::test
