// The household in the shipped house across the scene changes of an evening: what a character
// was given before the dog's trip outside stays given, the whistle is back every morning, and the
// evening after a training has the night music. Also the presses the HUD's panels take there.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../shell/ShellFixture.h"
#include "dog/PickupObj.h"
#include "dog/PlayerDog.h"
#include "npc/GrantNPC.h"
#include "npc/IrisNPC.h"
#include "npc/TextBubble.h"
#include "npc/ThoughtBubble.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/UiLayout.h"

namespace dw::test {
namespace {

class HouseholdInTheHouse : public ShellTest {
 protected:
  static constexpr float dt = 0.25f;

  void Load(const std::string& scene) {
    world->LoadNow(scene);
    Hud().playerProgress = 1;
    Step(2, dt);
  }
  // The dog comes home from the neighbourhood at this time of the day; the clock then stands.
  void BackFromTheNeighbourhoodAt(int day, int h, int m) {
    Load("neighborhood");
    Hud().dayClock->calenderDayNum = day;
    SetTime(h, m);
    Load("house");
    Hud().dayClock->SetPaused(true);
    SetTime(h, m);
  }
  Ref<PickupObj> OnShow(ITEM_TYPE kind) {
    for (auto& item : world->FindAll<PickupObj>(false))
      if (item->itemType == kind && item->Object().ActiveInHierarchy() && !item->Object().Parent()->Persistent())
        return item;
    return {};
  }
  // The dog, beside the character, takes the item in its mouth and walks into them.
  void Bring(const Ref<PickupObj>& item, Behaviour& who) {
    auto& dog = *PlayerDog::staticThis;
    dog.Object().SetPosition(who.Object().Position());
    dog.TryPickupObj(item->Object().Get<Collider>());
    ASSERT_TRUE(dog.pickupMouthObj) << "the dog could not take " << EnumName(item->itemType);
    Contact c;
    c.object = dog.ObjectRef();
    if (auto* iris = dynamic_cast<IrisNPC*>(&who)) iris->CollisionEntered(c);
    if (auto* grant = dynamic_cast<GrantNPC*>(&who)) grant->CollisionEntered(c);
  }
  int Mood() { return Hud().emotionObj->emotionNumber; }
};

// Given the evening's item, the dog goes out and comes back the same evening: the fresh
// character neither thinks of the item again nor pays for it twice.
TEST_F(HouseholdInTheHouse, AnEveningItemGivenBeforeATripOutIsNotWorriedAboutOrPaidForAgain) {
  struct Case {
    const char* who;
    std::function<Behaviour&()> character;
    std::function<ITEM_TYPE()> item;
    std::function<ITEM_TYPE()> thought;
    std::function<TextBubble&()> speech;
    int paid;
  };
  const Case cases[] = {
      {"Iris", []() -> Behaviour& { return *IrisNPC::staticThis; },
       [] { return IrisNPC::staticThis->worryListAfterWork[2]; }, [] { return IrisNPC::staticThis->ShownThought(); },
       []() -> TextBubble& { return *IrisNPC::staticThis->textBubble; }, 5},
      {"Grant", []() -> Behaviour& { return *GrantNPC::staticThis; },
       [] { return GrantNPC::staticThis->worryListAfterWork[2]; },
       [] {
         auto& g = *GrantNPC::staticThis;
         return g.thoughtBubble->Object().ActiveSelf() ? g.worryItemAfterWork : ITEM_TYPE::NONE;
       },
       []() -> TextBubble& { return *GrantNPC::staticThis->textBubble; }, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    Restart();
    BackFromTheNeighbourhoodAt(2, 19, 30);
    ASSERT_TRUE(IrisNPC::staticThis && GrantNPC::staticThis);
    Step(40, dt);  // home, greeted, about the house with the evening's worry
    ASSERT_EQ(c.thought(), c.item());
    auto item = OnShow(c.item());
    ASSERT_TRUE(item);
    c.speech().Object().SetActive(false);
    int mood = Mood();
    ASSERT_NO_FATAL_FAILURE(Bring(item, c.character()));
    EXPECT_EQ(Mood(), mood + c.paid);
    EXPECT_FALSE(item->Object().ActiveSelf()) << "taken";

    BackFromTheNeighbourhoodAt(2, 19, 45);
    Step(40, dt);
    EXPECT_EQ(c.thought(), ITEM_TYPE::NONE) << "the worry was settled before the trip";
    auto again = OnShow(c.item());
    ASSERT_TRUE(again) << "a day-live item is back after the trip";
    c.speech().Object().SetActive(false);
    mood = Mood();
    ASSERT_NO_FATAL_FAILURE(Bring(again, c.character()));
    EXPECT_EQ(Mood(), mood + 1) << "only a thing brought";
    EXPECT_TRUE(PlayerDog::staticThis->pickupMouthObj) << "left with the dog";
  }
}

// Monday's training hides the whistle in the evening; every morning it is on show again, so the
// training call by whistle can happen on any evening of the week.
TEST_F(HouseholdInTheHouse, TheWhistleIsOnShowEveryMorningAfterMondaysTraining) {
  HudGroupObj::resetAfterTraining = true;
  Load("house");
  Step(12, dt);  // the remover takes the whistle a little after the house is back
  auto& iris = *IrisNPC::staticThis;
  ASSERT_TRUE(iris.whistleObj);
  EXPECT_FALSE(iris.whistleObj->ActiveSelf());
  for (int day = 1; day <= 4; ++day) {
    SCOPED_TRACE(day);
    Hud().dayClock->SetNextDay();
    Hud().AddRemoveDayLiveObjs();  // as the morning does
    EXPECT_TRUE(iris.whistleObj->ActiveSelf());
  }
}

// The evening after the training switches to the night music, as every evening does at 20:00.
TEST_F(HouseholdInTheHouse, TheEveningAfterTheTrainingHasTheNightMusic) {
  HudGroupObj::resetAfterTraining = true;
  Load("house");
  EXPECT_EQ(DayClock::hourCount, 20);
  EXPECT_EQ(Hud().currentMusicType, HudGroupObj::MUSIC_TYPE::NIGHT_TIME);
  Step(20, dt);
  EXPECT_EQ(Hud().currentMusicType, HudGroupObj::MUSIC_TYPE::NIGHT_TIME);
}

// A press on the clock or the mood panel is the panel's, not a walk for the dog through it, at
// every screen shape; a press in the open beside them walks the dog.
TEST_F(HouseholdInTheHouse, PressesOnTheClockAndMoodPanelsAreTheirsAtEveryScreenShape) {
  struct Shape {
    int w, h;
  };
  for (const Shape s : {Shape{1280, 720}, Shape{2400, 1080}, Shape{1080, 2400}, Shape{720, 1280}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    Restart();
    Screen::Set(s.w, s.h);
    Load("house");
    Step(4, dt);
    auto& dog = *PlayerDog::staticThis;
    // A quick click: down and up before the frame that sees it.
    auto click = [&](Vec2 p) {
      Input::BeginFrame();
      Time::BeginFrame(dt);
      Input::PointerDown(p);
      Input::PointerUp();
      world->Frame();
      Step(1, dt);
    };
    for (const char* panel : {"HudGroup/Container/DayClockHud/Panel", "HudGroup/Container/EmotionMeter/Panel"}) {
      SCOPED_TRACE(panel);
      auto rect = UiLayout::RectOf(*world->Find(panel));
      ASSERT_TRUE(rect);
      // Its centre and a point near its inner corner, both on the panel.
      for (Vec2 p : {Vec2{rect->x + rect->w * 0.5f, rect->y + rect->h * 0.5f},
                     Vec2{rect->x + rect->w * 0.9f, rect->y + rect->h * 0.9f}}) {
        const Vec3 before = dog.Object().Position();
        click(p);
        EXPECT_NE(dog.currentState, PlayerDog::STATES::WALKING);
        EXPECT_EQ(dog.Object().Position(), before);
      }
    }
    click(Camera::Main()->WorldToScreen({12, 0}));  // along the hallway
    EXPECT_EQ(dog.currentState, PlayerDog::STATES::WALKING) << "a press in the open still walks the dog";
  }
  Screen::Set(1280, 720);
}

}  // namespace
}  // namespace dw::test
