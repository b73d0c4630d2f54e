// What a scene change must not undo: a fresh Iris in a reloaded house keeps the day's settled
// events, a new day clears them, and leaving for the training or the rescue writes the level file
// first, so what she was given stays given.
#include <cstdio>
#include <functional>

#include "IrisFixture.h"
#include "dog/DoorObj.h"
#include "dog/FlowerVase.h"
#include "dog/SleepSpots.h"
#include "persistence/SaveSystem.h"

namespace dw::test {
namespace {

TEST_F(IrisTest, AFreshIrisDoesNotWorryAgainAboutWhatSheWasGiven) {
  LoadHousehold();
  SetDay(3);
  Iris().ResetForNextDay();
  Step(1, dt);
  SetTime(7, 40);
  Put(IS::IDLE);
  Iris().standingIdleTime = 100;
  GiveDog(ITEM_TYPE::KEYS);
  Bump();
  ASSERT_EQ(Iris().currentState, IS::GOT_CORRECT_ITEM);
  int mood = Mood();

  // Out to the neighbourhood and back before she has left: a new Iris in a new house.
  LoadHousehold("neighborhood");
  LoadHousehold("house");
  SetTime(7, 45);
  Put(IS::IDLE);
  Iris().standingIdleTime = 100;
  Step(2, dt);
  EXPECT_FALSE(Thinking()) << "the keys were found today";
  SetTime(8, 30);
  Step(2, dt);
  EXPECT_FALSE(Iris().lateForWork) << "not late: she has her keys";
  EXPECT_EQ(Mood(), mood);
  EXPECT_TRUE(Iris().ReadyToLeaveForWork()) << "Grant sees her ready to go";
}

TEST_F(IrisTest, TheHomecomingBonusIsPaidOnceADay) {
  LoadHousehold();
  SetDay(1);
  Iris().hasLeftForWork = true;
  Dog().Object().SetPosition({3, 0, 0});
  Put(IS::BACK_HOME_HELLO);
  Iris().currentStateTime = 2;
  int before = Mood();
  Step(1, dt);
  ASSERT_EQ(Iris().currentState, IS::BACK_HOME_CHECK_DOG);
  EXPECT_EQ(Mood(), before + 5);

  // The dog goes out and comes back at 18:00: she greets it again, but the day paid already.
  LoadHousehold("neighborhood");
  SetTime(18, 0);
  LoadHousehold("house");
  ASSERT_EQ(Iris().currentState, IS::BACK_HOME_HELLO);
  Dog().Object().SetPosition({3, 0, 0});
  Step(9, dt);
  ASSERT_EQ(Iris().currentState, IS::BACK_HOME_CHECK_DOG);
  EXPECT_EQ(Line(), "There he is!") << "a fresh Iris starts her lines from the first";
  EXPECT_EQ(Mood(), before + 5);
}

TEST_F(IrisTest, FlowersStayInTheVaseAfterTheDogsTrip) {
  LoadHousehold();
  SetDay(1);
  Iris().hasLeftForWork = true;
  SetTime(19, 0);
  Put(IS::IDLE);
  GiveDog(ITEM_TYPE::FLOWERS3);
  Bump();
  Step(9, dt);
  ASSERT_EQ(Iris().currentState, IS::PUT_FLOWERS_IN_VASE);
  Step(20, dt);
  EXPECT_TRUE(world->Find("Vase/F3")->ActiveSelf());

  LoadHousehold("neighborhood");
  LoadHousehold("house");
  Step(20, dt);
  EXPECT_TRUE(world->Find("Vase/F3")->ActiveSelf()) << "today's bunch is still there";
}

TEST_F(IrisTest, EveryWayANewDayStartsClearsTheSettledDay) {
  const std::pair<const char*, std::function<void()>> starts[] = {
      {"reset_for_the_next_day", [this] { Iris().ResetForNextDay(); }},
      {"a_new_game", [this] { Hud().dayClock->GameReset(); }},
      {"a_chosen_day", [this] { Hud().dayClock->ForceDay(2); }},
      {"the_next_day_while_she_is_elsewhere", [this] { Hud().dayClock->SetNextDay(); }},
  };
  for (const auto& [name, start] : starts) {
    SCOPED_TRACE(name);
    Restart();
    LoadHousehold();
    IrisNPC::correctItemFound = true;
    IrisNPC::correctItemFoundAfterWork = true;
    IrisNPC::greetedHomeToday = true;
    IrisNPC::flowersToday = ITEM_TYPE::FLOWERS1;
    start();
    EXPECT_FALSE(IrisNPC::correctItemFound);
    EXPECT_FALSE(IrisNPC::correctItemFoundAfterWork);
    EXPECT_FALSE(IrisNPC::greetedHomeToday);
    EXPECT_EQ(IrisNPC::flowersToday, ITEM_TYPE::NONE);
  }
}

// Leaving for the training or for the rescue writes the level file of the scene being left, as a
// door does: the thing she was given is still put away when the scene is entered again.
TEST_F(IrisTest, LeavingForTrainingOrRescueKeepsWhatWasDelivered) {
  struct Leave {
    const char* scene;
    const char* next;
    bool cave;
  };
  // The ending walk is played by the walking Iris, whatever the scene is called; here it is one
  // that has a level file in the build list.
  const Leave leaves[] = {{"house", "tricksMinigame", false}, {"neighborhood", "tricksCave", true}};
  for (const auto& l : leaves) {
    SCOPED_TRACE(l.next);
    Restart();
    ProvideScene(l.next);
    LoadHousehold(l.scene, l.cave);
    const int index = world->ActiveBuildIndex();
    ASSERT_GE(index, 0) << "a scene with a level file";
    std::remove(SaveSystem::LevelFilePath(index).c_str());
    SetDay(3);
    Iris().ResetForNextDay();
    Step(1, dt);
    // The keys are given (the ending Iris takes nothing, so there they are put away by hand).
    SetTime(7, 40);
    Put(IS::IDLE);
    Iris().standingIdleTime = 100;
    GiveDog(ITEM_TYPE::KEYS);
    if (l.cave) {
      Dog().NPCTakesMouthItem();
    } else {
      Bump();
    }
    ASSERT_FALSE(world->Find("Thing")->ActiveSelf());

    if (l.cave) {
      Iris().Object().SetPosition(Node("Cave")->Position());
      Iris().targetNode = Node("Cave");
      Iris().targetMovePos = Node("Cave")->Position();
      Put(IS::WALKING);
      Step(1, dt);
      ASSERT_EQ(Iris().currentState, IS::CAVE_PREP);
    } else {
      Put(IS::TRAINING_PREP);
    }
    int frames = 0;
    while (world->ActiveSceneName() == l.scene && frames < 200) {
      Step(1, dt);
      ++frames;
    }
    ASSERT_EQ(world->ActiveSceneName(), l.next);

    LoadHousehold(l.scene, l.cave);
    EXPECT_FALSE(world->Find("Thing")->ActiveSelf()) << "the delivered keys do not come back";
  }
}

// The ending plays a Friday morning of its own: whatever the household settled in the house that
// day, the ending's Iris is late (-10 and the get-ready music) and thinks of the day's item.
TEST_F(IrisTest, TheEndingsIrisIsLateAndThinksOfTheDaysItemWhateverTheHouseSettled) {
  IrisNPC::correctItemFound = true;  // she had her item in the house this Friday and left
  IrisNPC::correctItemFoundAfterWork = true;
  LoadHousehold("neighborhood_Ending", true);
  SetDay(4);
  SetTime(18, 30);
  Put(IS::IDLE);
  Iris().standingIdleTime = 100;
  const int mood = Mood();
  Step(1, dt);
  EXPECT_TRUE(Iris().lateForWork);
  EXPECT_EQ(Mood(), mood - 10);
  EXPECT_EQ(Hud().currentMusicType, HudGroupObj::MUSIC_TYPE::GET_READY_FOR_WORK);
  EXPECT_EQ(Iris().ShownThought(), Iris().worryList[4]);
  EXPECT_EQ(Line(), "") << "in the ending the late line is not said";
}

// A continue or a day button sets the day in the level restore, frames after she started: what
// she thinks of and takes follows the day that is set, not the one she started on.
TEST_F(IrisTest, HerWorriesFollowTheDayWheneverItIsSet) {
  LoadHousehold();  // started on Monday
  ASSERT_NE(Iris().worryList[0], Iris().worryList[2]);
  SetDay(2);  // as the restore of a chosen Wednesday sets it
  SetTime(7, 40);
  Put(IS::IDLE);
  Iris().standingIdleTime = 100;
  Step(1, dt);
  EXPECT_EQ(Iris().ShownThought(), Iris().worryList[2]);

  int mood = Mood();
  GiveDog(Iris().worryList[0]);  // Monday's worry is only a thing brought before work
  Bump();
  EXPECT_EQ(Mood(), mood - 1);
  EXPECT_EQ(Iris().currentState, IS::IDLE);
  ClearLine();
  Dog().NPCTakesMouthItem();
  GiveDog(Iris().worryList[2]);
  Bump();
  EXPECT_EQ(Mood(), mood + 4);
  EXPECT_EQ(Iris().currentState, IS::GOT_CORRECT_ITEM);

  // The evening the same: Wednesday's evening item is the one she thanks the dog for.
  ClearLine();
  Iris().hasLeftForWork = true;
  SetTime(19, 0);
  Put(IS::IDLE);
  mood = Mood();
  GiveDog(Iris().worryListAfterWork[0]);
  Bump();
  EXPECT_EQ(Mood(), mood + 1) << "Monday's evening item is a thing brought";
  EXPECT_TRUE(Dog().pickupMouthObj);
  ClearLine();
  Dog().NPCTakesMouthItem();
  GiveDog(Iris().worryListAfterWork[2]);
  Bump();
  EXPECT_EQ(Mood(), mood + 6);
  EXPECT_EQ(Iris().currentState, IS::GOT_CORRECT_ITEM_AFTER_WORK);
}

// ---- the shipped house ----------------------------------------------------------------------

class IrisInTheHouse : public ShellTest {
 protected:
  void LoadHouse() {
    world->LoadNow("house");
    Hud().playerProgress = 1;
    Step(2, 0.25f);
    ASSERT_TRUE(IrisNPC::staticThis);
  }
  IrisNPC& Iris() { return *IrisNPC::staticThis; }
};

TEST_F(IrisInTheHouse, HerBedHerDoorAndHerWayBetweenThem) {
  LoadHouse();
  auto& iris = Iris();
  ASSERT_TRUE(iris.myBed && iris.myBed->exitPos) << "her bed and its exit point";
  ASSERT_TRUE(iris.frontDoorPathNode && iris.bedPathNode && iris.frontDoor && iris.flowersVase);
  EXPECT_EQ(iris.frontDoorPathNode->specialAttribute, PathNode::ATTR::FRONT_DOOR);
  EXPECT_EQ(iris.bedPathNode->specialAttribute, PathNode::ATTR::BED);
  ASSERT_TRUE(iris.whistleObj && iris.delayedRemove);
  EXPECT_FALSE(iris.delayedRemove->removeMe) << "the remover waits for the training";
  EXPECT_EQ(iris.worryList.size(), 6u);
  EXPECT_EQ(iris.worryListAfterWork.size(), 6u);
  for (ITEM_TYPE k : iris.worryList) EXPECT_NE(k, ITEM_TYPE::NONE) << "a real worry every morning";
  ASSERT_TRUE(iris.textBubble && iris.thoughtBubble && iris.animator);
  for (const char* p : {"isWalking", "isSleeping", "pajamas"}) {
    iris.animator->SetFlag(p, true);
    iris.animator->SetFlag(p, false);
  }
  EXPECT_EQ(iris.currentState, IS::SLEEPING);
  EXPECT_EQ(iris.Object().Position().XY(), iris.myBed->Object().Position().XY());
}

TEST_F(IrisInTheHouse, EveryWorryItemIsInTheHouseOnItsDayAndTheOnesSheTakesAreSaved) {
  LoadHouse();
  auto& iris = Iris();
  for (int day = 0; day < 5; ++day) {
    SCOPED_TRACE("day " + std::to_string(day));
    Hud().dayClock->calenderDayNum = day;
    Hud().AddRemoveDayLiveObjs();
    for (ITEM_TYPE want :
         {iris.worryList[static_cast<size_t>(day)], iris.worryListAfterWork[static_cast<size_t>(day)]}) {
      if (want == ITEM_TYPE::NONE) continue;
      bool found = false;
      for (auto& item : world->FindAll<PickupObj>(false)) {
        if (item->itemType != want || item->Object().Parent() == nullptr) continue;
        if (item->Object().Parent()->Persistent()) continue;  // the dog's own flowers
        found = true;
        // Registered either as saved (one day's use, stays given) or as day-live (back each day).
        bool saved = item->Object().CompareTag(HudGroupObj::saveMeTag);
        bool daily = item->Object().CompareTag(HudGroupObj::dayLiveTag);
        EXPECT_TRUE(saved || daily || want == ITEM_TYPE::DOG_TOY) << item->Object().Path();
      }
      EXPECT_TRUE(found) << "no " << EnumName(want);
    }
  }
}

TEST_F(IrisInTheHouse, AfterTrainingSheWalksToBedAndSleeps) {
  // As the trick game leaves it: the after-training evening at the next house restore.
  HudGroupObj::resetAfterTraining = true;
  LoadHouse();
  auto& iris = Iris();
  Hud().dayClock->SetPaused(true);
  EXPECT_EQ(DayClock::hourCount, 20);
  EXPECT_TRUE(iris.doneTraining);
  EXPECT_EQ(iris.currentState, IS::IDLE);
  EXPECT_EQ(iris.Object().Position().XY(), iris.frontDoorPathNode->Position().XY());
  SetTime(21, 0);
  int frames = 0;
  while (iris.currentState != IS::BEDTIME_SLEEPING && frames < 4000) {
    Step(1, 0.1f);
    ++frames;
  }
  ASSERT_EQ(iris.currentState, IS::BEDTIME_SLEEPING) << "she finds her way from the door to her bed";
  EXPECT_EQ(iris.targetNode.Get(), iris.bedPathNode.Get());
}

}  // namespace
}  // namespace dw::test
