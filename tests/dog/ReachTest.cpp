// Every item of the shipped gameplay scenes is fetched by one tap on it, from anywhere the dog may
// stand: every room, the hallway, the backyard. The tap goes through the pointer, the way round the
// walls and the real physics, so a piece of furniture that blocks a doorway, a corner that catches
// the dog, a way that picks up something else first or an item out of the head's reach fails here
// by name and start.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Fixture.h"
#include "dog/PickupObj.h"
#include "dog/PlayerDog.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "shell/DayLivePicker.h"
#include "shell/HudGroupObj.h"
#include "time/DayClock.h"

namespace dw::test {
namespace {

struct Fetch {
  const char* scene;
  const char* item;  // object path of the item
  int day = 0;       // calendar day the item lies out on (it may exist only then)
};

void PrintTo(const Fetch& f, std::ostream* os) { *os << f.scene << " " << f.item; }

// Where the dog may stand when the player taps: each room's middle, the hallway's ends and middle,
// the backyard (open from Tuesday); in the neighbourhood along the street.
const std::vector<Vec2>& StartsIn(const std::string& scene, int day) {
  static const std::vector<Vec2> house{{15, 0},    {3, 0},        {33, 0},  {9.6f, 4.3f}, {18, 3},
                                       {30, 3.2f}, {6.5f, -5.5f}, {18, -4}, {30, -5.5f}};
  static const std::vector<Vec2> houseAndYard = [] {
    auto v = house;
    v.push_back({42, 0});
    return v;
  }();
  static const std::vector<Vec2> street{{-24, -0.5f}, {-12, -2}, {0, -1}, {10, -2}, {20, -4}};
  if (scene == "neighborhood") return street;
  return day >= 1 ? houseAndYard : house;
}

class Reach : public WorldTest, public ::testing::WithParamInterface<Fetch> {
 protected:
  // One quick tap, then frames until the dog stands again (or a walk's worth of time has passed).
  // The view is turned to the tapped point first, as far away as it may lie, so the tap falls in
  // the middle of the screen rather than off it or on a HUD panel.
  void TapAndWait(Vec2 w) {
    SceneObject& cam = Camera::Main()->Object();
    cam.SetPosition({w.x, w.y, cam.Position().z});
    Vec2 s = Camera::Main()->WorldToScreen(w);
    Input::BeginFrame();
    Input::PointerDown(s);
    Input::PointerUp();
    Time::BeginFrame(1.0f / 60);
    world->Frame();
    for (int i = 0; i < 900 && PlayerDog::staticThis->currentState != PlayerDog::STATES::IDLE; ++i) Step();
    Step();
  }
};

TEST_P(Reach, ItemIsFetchedByOneTapFromAnywhere) {
  const Fetch& f = GetParam();
  world->LoadNow(f.scene);
  Step(3);
  // The way is what is tested here: a new game's first help is closed, and the household, who
  // walk the same hallway and would hold the dog up now and then, is left out.
  auto& hud = HudGroupObj::staticThis;
  ASSERT_TRUE(hud && hud->dayClock);
  hud->CloseHelpPanel();
  // The day's things (and the backyard door) as the controller sets them at a day change.
  hud->dayClock->calenderDayNum = f.day;
  world->ForEachObject([&](SceneObject& o) {
    if (auto picker = o.Get<DayLivePicker>()) picker->ToggleForDay(*hud->dayClock);
  });
  for (const char* who : {"Iris", "Grant"})
    if (auto o = world->Find(who)) o->SetActive(false);
  auto& dog = PlayerDog::staticThis;
  ASSERT_TRUE(dog);
  ASSERT_TRUE(Camera::Main());
  auto itemObj = world->Find(f.item);
  ASSERT_TRUE(itemObj) << f.item;
  auto item = itemObj->Get<PickupObj>();
  ASSERT_TRUE(item);
  ASSERT_TRUE(itemObj->ActiveInHierarchy()) << "out on day " << f.day;
  const Vec3 itemAt = itemObj->Position();

  for (Vec2 start : StartsIn(f.scene, f.day)) {
    dog->Object().SetPosition({start.x, start.y, start.y});
    Step(2);
    // Back where it lay, now that the dog has left it.
    itemObj->SetActive(true);
    itemObj->SetPosition(itemAt);
    item->UnhookPlayer();
    Step(2);
    ASSERT_FALSE(dog->pickupMouthObj) << "from (" << start.x << ", " << start.y << ") the dog stood on "
                                      << dog->pickupMouthObj->Object().Path();
    TapAndWait(itemAt.XY());
    Vec3 p = dog->Object().Position();
    auto mouth = dog->pickupMouthObj;
    EXPECT_EQ(mouth, item) << "from (" << start.x << ", " << start.y << ") the dog ended at (" << p.x << ", " << p.y
                           << ") holding " << (mouth ? mouth->Object().Path() : std::string("nothing"));
    ASSERT_EQ(world->ActiveSceneName(), f.scene) << "no door on the way";
    if (mouth) dog->NPCTakesMouthItem();
  }
}

INSTANTIATE_TEST_SUITE_P(House, Reach,
                         ::testing::Values(
                             // living room
                             Fetch{"house", "HouseLayout/DogToy"}, Fetch{"house", "IrisItems/KitchenItem"},
                             Fetch{"house", "IrisItems/Magazine"}, Fetch{"house", "GrantItems/DuckieTue", 1},
                             // Iris's room
                             Fetch{"house", "HouseLayout/SweaterGrant"}, Fetch{"house", "IrisItems/SweaterFri", 4},
                             // Grant's room
                             Fetch{"house", "HouseLayout/Clothes"}, Fetch{"house", "HouseLayout/MagazineGrant"},
                             // den
                             Fetch{"house", "IrisItems/Shoes"}, Fetch{"house", "IrisItems/Keys"},
                             Fetch{"house", "GrantItems/ShirtWed", 2}, Fetch{"house", "HouseLayout/Whistle"},
                             Fetch{"house", "HouseLayout/Vase"},
                             // kitchen
                             Fetch{"house", "IrisItems/Knife"}, Fetch{"house", "IrisItems/SweaterTue", 1},
                             Fetch{"house", "GrantItems/ComicThu", 3},
                             // bathroom
                             Fetch{"house", "IrisItems/Necklace"}, Fetch{"house", "HouseLayout/GrantToy"},
                             // backyard, open from Tuesday
                             Fetch{"house", "IrisItems/ToiletPaper", 1}, Fetch{"house", "HouseLayout/Umbrella", 1},
                             Fetch{"house", "GrantItems/UmbrellaFri", 4}, Fetch{"house", "HouseLayout/Flowers1", 1}),
                         [](const auto& info) {
                           std::string path = info.param.item;
                           return path.substr(path.find('/') + 1);
                         });

INSTANTIATE_TEST_SUITE_P(Neighborhood, Reach,
                         ::testing::Values(Fetch{"neighborhood", "Flowers2"}, Fetch{"neighborhood", "Flowers3"}),
                         [](const auto& info) { return std::string(info.param.item); });

}  // namespace
}  // namespace dw::test
