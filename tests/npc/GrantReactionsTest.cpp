// What Grant does when the dog bumps into him carrying something, his evening worry of each day
// and his bedtime check.
#include <gtest/gtest.h>

#include <vector>

#include "GrantFixture.h"

namespace dw::test {
namespace {

using K = ITEM_TYPE;

class GrantReactions : public GrantTest {
 protected:
  // Home from school and standing in the room.
  void HomeAt(int h, int m, int day) {
    StartAt(h, m, day);
    grant->hasLeftForWork = true;
    Put(G::IDLE);
    grant->standingIdleTime = 100;
  }
};

TEST_F(GrantReactions, BeforeSchoolHeCannotPlayWhateverTheDogBrings) {
  StartAt(8, 0, 1);
  Put(G::IDLE);
  grant->standingIdleTime = 100;
  const int mood = Mood();
  // His evening worry item too: in the morning it is just another thing he has no time for.
  const K brought[] = {K::GRANT_TOY, K::KNIFE, K::FLOWERS1, K::WHISTLE, K::SHOES, K::GRANT_TOY};
  const char* lines[] = {"We have to get ready!",  "I can't play with you before school.",
                         "Auntie said get ready.", "I'll play later.",
                         "We have to go soon.",    "We have to get ready!"};
  for (size_t i = 0; i < std::size(brought); ++i) {
    SCOPED_TRACE(i);
    auto item = Bring(brought[i]);
    EXPECT_EQ(Said(), lines[i]);
    EXPECT_EQ(speech->showTime, 2.0f);
    EXPECT_EQ(dog->pickupMouthObj, item);  // the dog keeps it
    EXPECT_EQ(grant->currentState, G::IDLE);
    Hush();
  }
  EXPECT_EQ(Mood(), mood);
}

TEST_F(GrantReactions, AfterSchoolEachKindGetsItsLineAndOnePoint) {
  const std::vector<std::pair<K, const char*>> cases = {
      {K::DOG_TOY, "Ew, it's all slobbery."},
      {K::SWEATER, "I don't need that silly."},
      {K::KEYS, "Those are for adults."},
      {K::SHOES, "I've already got shoes on!"},
      {K::FLOWERS1, "Pretty!"},
      {K::GRANT_TOY, "My duckie! I love him!"},  // not today's worry (Thursday's is his comic)
      {K::CLOTHES, "Clothes are kind of boring."},
      {K::KNIFE, "Be careful!"},
      {K::KITCHEN_ITEM, "Auntie says I can't cook yet."},
      {K::MAGAZINE, "That's special for Auntie."},
      {K::VASE, "For flowers!"},
      {K::TOILET_PAPER, "That's for your tushy."},
      {K::WHISTLE, "Take it to Auntie to train!"},
      {K::FLOWERS2, "Wonderful!"},
      {K::FLOWERS3, "Smells nice."},
      {K::SWEATER_GRANT, "I've already got a shirt on."},
      {K::UMBRELLA, "My lucky umbrella!"},
      {K::NECKLACE, "Sparkly!"},
  };
  HomeAt(18, 0, 3);
  for (const auto& [kind, line] : cases) {
    SCOPED_TRACE(EnumName(kind));
    const int mood = Mood();
    auto item = Bring(kind);
    EXPECT_EQ(Said(), line);
    EXPECT_EQ(Mood(), mood + 1);
    EXPECT_EQ(dog->pickupMouthObj, item);  // flowers and whistle included: he keeps nothing
    EXPECT_EQ(grant->currentState, G::IDLE);
    Hush();
  }
}

TEST_F(GrantReactions, TheKnifeWarningsRunOutOnTheLastLine) {
  HomeAt(18, 0, 1);
  const char* lines[] = {"Be careful!",
                         "Be careful!",
                         "Be careful!",
                         "Be careful!",
                         "That's dangerous.",
                         "Watch out!",
                         "Don't poke me with that!",
                         "Auntie, Alex is poking me!",
                         "Stop poking me!",
                         "Let's play with something else.",
                         "Let's play with something else."};
  const int mood = Mood();
  for (const char* line : lines) {
    Bring(K::KNIFE);
    EXPECT_EQ(Said(), line);
    Hush();
  }
  EXPECT_EQ(Mood(), mood + 11);
}

TEST_F(GrantReactions, NothingHappensWhileHeIsTalkingWithoutTheDogOrAnItemOrAfterBedtime) {
  HomeAt(18, 0, 1);
  const int mood = Mood();
  Bring(K::SHOES);
  ASSERT_EQ(Said(), "I've already got shoes on!");
  Bring(K::KEYS);  // a line is still up
  EXPECT_EQ(Said(), "I've already got shoes on!");
  Hush();

  dog->pickupMouthObj = {};
  grant->CollisionEntered(Contact{{}, dog->ObjectRef(), false});
  grant->CollisionEntered(Contact{{}, world->AddRoot(std::make_shared<SceneObject>("Chair")), false});
  grant->CollisionEntered(Contact{});
  EXPECT_EQ(Said(), "");

  auto odd = Bring(K::NONE);  // an item with no kind after school: nothing to say about it
  EXPECT_EQ(Said(), "");
  EXPECT_EQ(dog->pickupMouthObj, odd);
  EXPECT_EQ(Mood(), mood + 1);

  SetTime(21, 0);
  Frames(1);  // his bedtime check, standing
  ASSERT_TRUE(grant->timeForBed);
  Bring(K::GRANT_TOY);
  Bring(K::KNIFE);
  EXPECT_EQ(Said(), "");
  EXPECT_EQ(Mood(), mood + 1);
}

TEST_F(GrantReactions, HisEveningWorryOfEachDay) {
  struct Case {
    int day;
    const char* thought;  // at 19:30, standing in the house
    K item;
    const char* thanks;  // "" when there is no line for the day
  };
  const Case cases[] = {
      {0, "", K::GRANT_TOY, "I'm going to squish him!"},  // no thought on Monday, still accepted
      {1, "GRANT_TOY", K::GRANT_TOY, "Yay! I'm going to squish him!"},
      {2, "SWEATER_GRANT", K::SWEATER_GRANT, "This makes me feel like an adult."},
      {3, "MAGAZINE_GRANT", K::MAGAZINE_GRANT, "I love reading! Can you read yet?"},
      {4, "UMBRELLA", K::UMBRELLA, "Yellow is my favorite."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("day " + std::to_string(c.day));
    HomeAt(19, 25, c.day);
    Frames(1);
    EXPECT_EQ(Thought(), "");  // not before 19:30
    SetTime(19, 30);
    Frames(1);
    EXPECT_EQ(Thought(), c.thought);

    const int mood = Mood();
    auto item = Bring(c.item);
    EXPECT_EQ(Mood(), mood + 2);
    EXPECT_EQ(Said(), c.thanks);
    EXPECT_EQ(speech->showTime, grant->correctItemTime);
    EXPECT_FALSE(dog->pickupMouthObj);
    EXPECT_FALSE(item->Object().ActiveSelf());
    EXPECT_EQ(grant->currentState, G::GOT_CORRECT_ITEM_AFTER_WORK);
    EXPECT_EQ(Thought(), "");
    EXPECT_TRUE(grant->correctItemFoundAfterWork);
    Frames(12);
    EXPECT_EQ(grant->currentState, G::GOT_CORRECT_ITEM_AFTER_WORK);
    Frames(1);
    EXPECT_EQ(grant->currentState, G::WALKING);

    Put(G::IDLE);  // settled: the worry does not come back this evening
    Frames(1);
    EXPECT_EQ(Thought(), "");
  }
}

// A continue or a day button sets the day after he started; his evening worry follows it. Once
// settled it is paid for once: the same thing brought again is only a thing brought.
TEST_F(GrantReactions, HisWorryFollowsTheDayWheneverItIsSetAndIsPaidForOnce) {
  HomeAt(19, 30, 0);  // started on Monday
  SetDay(2);          // as the restore of a chosen Wednesday sets it
  Frames(1);
  EXPECT_EQ(Thought(), "SWEATER_GRANT");
  const int mood = Mood();
  Bring(K::GRANT_TOY);  // Monday's worry
  EXPECT_EQ(Mood(), mood + 1);
  EXPECT_EQ(grant->currentState, G::IDLE);
  Hush();
  Bring(K::SWEATER_GRANT);
  EXPECT_EQ(Mood(), mood + 3);
  EXPECT_EQ(grant->currentState, G::GOT_CORRECT_ITEM_AFTER_WORK);
  Hush();
  auto again = Bring(K::SWEATER_GRANT);  // a day-live copy, back after the dog's trip outside
  EXPECT_EQ(Mood(), mood + 4);
  EXPECT_EQ(dog->pickupMouthObj.Get(), again.Get()) << "he leaves it with the dog";
}

TEST_F(GrantReactions, OnSaturdayHeHasNoWorryAndASceneItemForTheDayIsTakenWithoutALine) {
  HomeAt(19, 30, 5);
  Frames(1);
  EXPECT_EQ(Thought(), "");
  const int mood = Mood();
  Bring(K::GRANT_TOY);
  EXPECT_EQ(Said(), "My duckie! I love him!");
  EXPECT_EQ(Mood(), mood + 1);
  Hush();

  // A scene that gives him a Saturday item: there is no thank-you line for that day.
  grant->worryListAfterWork[5] = K::GRANT_TOY;
  grant->ResetForNextDay();
  HomeAt(19, 30, 5);
  Bring(K::GRANT_TOY);
  EXPECT_EQ(Mood(), mood + 3);
  EXPECT_EQ(Said(), "");
  EXPECT_EQ(grant->currentState, G::GOT_CORRECT_ITEM_AFTER_WORK);
}

TEST_F(GrantReactions, BedtimeClearsHisWorryAndSendsHimToBed) {
  HomeAt(19, 30, 2);
  Frames(1);
  ASSERT_EQ(Thought(), "SWEATER_GRANT");
  SetTime(21, 0);
  Frames(1);
  EXPECT_TRUE(grant->timeForBed);
  EXPECT_EQ(Thought(), "");
  EXPECT_TRUE(grant->correctItemFoundAfterWork);
  EXPECT_EQ(Said(), "");  // he goes quietly
  // After this stay his legs lead to the bed, where pyjamas and then sleep follow.
  grant->standingIdleTime = 1;
  int asleep = -1;
  for (int i = 1; i <= 200 && asleep < 0; ++i) {
    Frames(1);
    if (grant->currentState == G::BEDTIME_PREP) {
      EXPECT_TRUE(animator->GetFlag("pajamas"));
    }
    if (grant->IsSleeping()) asleep = i;
  }
  ASSERT_GT(asleep, 0);
  Frames(1);  // from the next frame he is held in his bed
  EXPECT_EQ(Pos().XY(), bed->Object().Position().XY());
  EXPECT_FALSE(animator->GetFlag("pajamas"));
  EXPECT_TRUE(animator->GetFlag("isSleeping"));
  EXPECT_EQ(Said(), "");
}

class GrantOutsideTheHouse : public GrantReactions {
 protected:
  std::string SceneName() const override { return "neighborhood"; }
};

TEST_F(GrantOutsideTheHouse, HisThoughtShowsOnlyInTheHouseButTheItemIsStillTaken) {
  HomeAt(19, 30, 2);
  Frames(1);
  EXPECT_EQ(Thought(), "");
  Bring(K::SWEATER_GRANT);
  EXPECT_EQ(Said(), "This makes me feel like an adult.");
  EXPECT_EQ(grant->currentState, G::GOT_CORRECT_ITEM_AFTER_WORK);
}

}  // namespace
}  // namespace dw::test
