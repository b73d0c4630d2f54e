// Every item of the shipped gameplay scenes can be fetched from the dog's start by a few taps, as
// a player would tap: along the hallway, into a doorway (straight or at a slant), at the item.
// The taps go through the pointer, the walk ray and the real physics, so a piece of furniture
// that blocks a doorway, a corner that catches the dog or an item out of the head's reach fails
// here by name.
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
  const char* item;        // object path of the item
  std::vector<Vec2> taps;  // world points, tapped one after another once the dog has stopped
  int day = 0;             // calendar day the item lies out on (it may exist only then)
};

void PrintTo(const Fetch& f, std::ostream* os) { *os << f.scene << " " << f.item; }

class Reach : public WorldTest, public ::testing::WithParamInterface<Fetch> {
 protected:
  // One quick tap, then frames until the dog stands again (or a walk's worth of time has passed).
  void TapAndWait(Vec2 w) {
    Vec2 s = Camera::Main()->WorldToScreen(w);
    Input::BeginFrame();
    Input::PointerDown(s);
    Input::PointerUp();
    Time::BeginFrame(1.0f / 60);
    world->Frame();
    for (int i = 0; i < 600 && PlayerDog::staticThis->currentState != PlayerDog::STATES::IDLE; ++i) Step();
    Step();
  }
};

TEST_P(Reach, ItemIsFetchedByAFewTaps) {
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
  ASSERT_TRUE(PlayerDog::staticThis);
  ASSERT_TRUE(Camera::Main());
  auto itemObj = world->Find(f.item);
  ASSERT_TRUE(itemObj) << f.item;
  auto item = itemObj->Get<PickupObj>();
  ASSERT_TRUE(item);
  ASSERT_TRUE(itemObj->ActiveInHierarchy()) << "out on day " << f.day;
  EXPECT_LE(f.taps.size(), 4u) << "a short sequence";

  std::ostringstream route;
  for (Vec2 t : f.taps) {
    TapAndWait(t);
    Vec3 p = PlayerDog::staticThis->Object().Position();
    route << " tap (" << t.x << ", " << t.y << ") -> dog at (" << p.x << ", " << p.y << ")";
    auto mouth = PlayerDog::staticThis->pickupMouthObj;
    if (mouth && mouth != item) FAIL() << "picked up " << mouth->Object().Path() << " on the way:" << route.str();
  }
  EXPECT_EQ(PlayerDog::staticThis->pickupMouthObj, item) << route.str();
  EXPECT_EQ(world->ActiveSceneName(), f.scene) << "no door on the way";
}

// Doorways are at x 6, 18 and 30 of the hallway (y 0); the dog starts at (15, 0).
INSTANTIATE_TEST_SUITE_P(
    House, Reach,
    ::testing::Values(
        // living room; the toy through the doorway at a slant, past its corner
        Fetch{"house", "HouseLayout/DogToy", {{6, 0}, {2.6f, 3.0f}}},
        Fetch{"house", "IrisItems/KitchenItem", {{6, 0}, {6, 2.4f}, {10.4f, 2.9f}}},
        Fetch{"house", "IrisItems/Magazine", {{6, 0}, {6, 3.2f}, {4.8f, 3.4f}}},
        Fetch{"house", "GrantItems/DuckieTue", {{6, 0}, {6, 2.4f}, {8.2f, 3.0f}}, 1},
        // Iris's room
        Fetch{"house", "HouseLayout/SweaterGrant", {{18, 0}, {15.2f, 3.0f}}},
        Fetch{"house", "IrisItems/SweaterFri", {{18, 0}, {18, 3.2f}, {16.5f, 5.2f}, {13.4f, 5.6f}}, 4},
        // Grant's room
        Fetch{"house", "HouseLayout/Clothes", {{30, 0}, {27.6f, 3.0f}}},
        Fetch{"house", "HouseLayout/MagazineGrant", {{30, 0}, {30, 3.2f}, {33.9f, 3.2f}}},
        // den
        Fetch{"house", "IrisItems/Shoes", {{6, 0}, {6, -4}, {9.2f, -6.5f}}},
        Fetch{"house", "IrisItems/Keys", {{6, 0}, {6, -5}, {3.0f, -5.4f}}},
        Fetch{"house", "GrantItems/ShirtWed", {{6, 0}, {6, -4}, {8.4f, -5.8f}}, 2},
        Fetch{"house", "HouseLayout/Whistle", {{6, 0}, {6, -3.3f}, {3.9f, -3.6f}}},
        Fetch{"house", "HouseLayout/Vase", {{6, 0}, {6, -3.0f}, {10.6f, -2.95f}, {10.6f, -4.3f}}},
        // kitchen
        Fetch{"house", "IrisItems/Knife", {{18, 0}, {18, -3.3f}, {14.9f, -3.3f}}},
        Fetch{"house", "IrisItems/SweaterTue", {{18, 0}, {18, -3.3f}, {20.8f, -5.3f}}, 1},
        Fetch{"house", "GrantItems/ComicThu", {{18, 0}, {18, -3.3f}, {21.6f, -5.4f}}, 3},
        // bathroom
        Fetch{"house", "IrisItems/Necklace", {{30, 0}, {30, -3.3f}, {25.6f, -5.6f}}},
        Fetch{"house", "HouseLayout/GrantToy", {{30, 0}, {30, -5.3f}, {34.2f, -5.3f}, {34.2f, -3.4f}}},
        // backyard, open from Tuesday
        Fetch{"house", "IrisItems/ToiletPaper", {{30, 0.5f}, {38, 0.3f}, {40.6f, 3.4f}}, 1},
        Fetch{"house", "HouseLayout/Umbrella", {{30, 0.5f}, {38, 0.3f}, {38.6f, -3.0f}}, 1},
        Fetch{"house", "GrantItems/UmbrellaFri", {{30, 0.5f}, {38, 0.3f}, {41.0f, -3.0f}}, 4},
        Fetch{"house", "HouseLayout/Flowers1", {{30, 0.5f}, {38, 0.3f}, {43.0f, 3.0f}}, 1}),
    [](const auto& info) {
      std::string path = info.param.item;
      return path.substr(path.find('/') + 1);
    });

INSTANTIATE_TEST_SUITE_P(Neighborhood, Reach,
                         ::testing::Values(Fetch{"neighborhood", "Flowers2", {{-8.6f, -3.6f}}},
                                           Fetch{"neighborhood", "Flowers3", {{-8.6f, -1.0f}, {4.8f, -4.6f}}}),
                         [](const auto& info) { return std::string(info.param.item); });

}  // namespace
}  // namespace dw::test
