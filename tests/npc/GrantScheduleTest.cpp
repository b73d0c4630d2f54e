// Grant's day: the work of each state under fixed frames, what a finished leg leads to, the front
// door with Iris, his own way out when she has gone, and the calls the controller makes on him.
#include <gtest/gtest.h>

#include "GrantFixture.h"

namespace dw::test {
namespace {

TEST_F(GrantTest, EachStateHoldsForItsTimeThenMovesOn) {
  struct Case {
    const char* what;
    G from;
    int h, m, day;
    int holdFrames;  // frames (of 0.25 s) still in `from`
    G next;          // state in the frame after; `from` again for a state that does not end here
  };
  const Case cases[] = {
      {"reset goes to bed at once", G::RESET_DAY, 6, 0, 1, 0, G::SLEEPING},
      {"asleep before 6:45", G::SLEEPING, 6, 40, 0, 40, G::SLEEPING},
      {"gets up at 6:45", G::SLEEPING, 6, 45, 0, 0, G::WAKE_UP},
      {"up for 2 s", G::WAKE_UP, 6, 45, 0, 8, G::WALKING},
      {"stands for standingIdleTime (1 s)", G::IDLE, 7, 0, 0, 4, G::WALKING},
      {"goodbye for 2 s", G::FRONT_DOOR_GOODBYE, 8, 0, 0, 8, G::FRONT_DOOR_LEAVE},
      {"walks out for 3 s", G::FRONT_DOOR_LEAVE, 8, 0, 0, 12, G::GONE_TO_WORK},
      {"away before 17:30", G::GONE_TO_WORK, 17, 25, 0, 40, G::GONE_TO_WORK},
      {"home at 17:30", G::GONE_TO_WORK, 17, 30, 0, 0, G::BACK_HOME_HELLO},
      {"stays away on the last day", G::GONE_TO_WORK, 17, 30, DayClock::lastDay, 40, G::GONE_TO_WORK},
      {"hello for 2 s", G::BACK_HOME_HELLO, 17, 30, 0, 8, G::BACK_HOME_CHECK_DOG},
      {"with the dog for 2 s", G::BACK_HOME_CHECK_DOG, 17, 35, 0, 8, G::IDLE},
      {"pajamas for 2 s", G::BEDTIME_PREP, 21, 0, 0, 8, G::BEDTIME_SLEEPING},
      {"asleep for the night", G::BEDTIME_SLEEPING, 23, 0, 0, 40, G::BEDTIME_SLEEPING},
      {"thanks for 3 s", G::GOT_CORRECT_ITEM_AFTER_WORK, 19, 30, 1, 12, G::WALKING},
      {"waiting at the door at 10:00", G::FRONT_DOOR_WAIT, 10, 0, 0, 0, G::GONE_TO_WORK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartAt(c.h, c.m, c.day);
    grant->hasLeftForWork = c.h >= 17;
    Put(c.from);
    for (int i = 0; i < c.holdFrames; ++i) {
      Frames(1);
      ASSERT_EQ(grant->currentState, c.from) << "frame " << i + 1;
    }
    Frames(1);
    EXPECT_EQ(grant->currentState, c.next);
  }
}

TEST_F(GrantTest, SleepsInBedGetsUpBesideItAndLiesDownAgainAtNight) {
  StartAt(6, 0);
  EXPECT_EQ(grant->currentState, G::SLEEPING);
  EXPECT_FALSE(grant->IsSleeping());  // the morning lie-in does not end a day
  EXPECT_EQ(Pos().XY(), bed->Object().Position().XY());
  EXPECT_EQ(sprite->sortingOrder, PickupObj::onTopSorting);
  EXPECT_TRUE(animator->GetFlag("isSleeping"));
  EXPECT_FALSE(speech->IrisBubble);  // he speaks with his own voice

  SetTime(6, 45);
  Frames(1);
  EXPECT_EQ(grant->currentState, G::WAKE_UP);
  EXPECT_EQ(Pos().XY(), bed->exitPos->Position().XY());
  EXPECT_EQ(sprite->sortingOrder, PickupObj::defaultingSorting);
  EXPECT_FALSE(animator->GetFlag("isSleeping"));

  grant->StartSleeping();
  EXPECT_EQ(grant->currentState, G::BEDTIME_SLEEPING);
  EXPECT_TRUE(grant->IsSleeping());
  grant->Object().SetPosition({0, 0, 0});
  Frames(1);
  EXPECT_EQ(Pos().XY(), bed->Object().Position().XY());  // held at the bed

  grant->ResetForNextDay();  // the day change gets him up and into the morning sleep
  EXPECT_EQ(grant->currentState, G::RESET_DAY);
  Frames(1);
  EXPECT_EQ(grant->currentState, G::SLEEPING);
}

TEST_F(GrantTest, ALegEndsInWhatTheNodeTheClockAndIrisAllow) {
  struct Case {
    const char* what;
    const char* node;
    int h, m;
    bool timeForBed, irisReady, irisGone;
    G expected;
  };
  const Case cases[] = {
      {"stays at a room", "Room", 8, 0, false, false, false, G::IDLE},
      {"walks past a hall", "Hall", 8, 0, false, false, false, G::WALKING},
      {"no stopping once Iris is ready", "Room", 8, 0, false, true, false, G::WALKING},
      {"walks on at the door if Iris is not there", "Door", 8, 0, false, true, false, G::WALKING},
      {"follows Iris out once she has gone", "Door", 9, 0, false, false, true, G::FRONT_DOOR_LEAVE},
      {"sent away from 10:00", "Room", 10, 30, false, false, false, G::GONE_TO_WORK},
      {"bed at bedtime", "Bed", 21, 30, true, false, false, G::BEDTIME_PREP},
      {"lingers at the bed before bedtime", "Bed", 20, 0, false, false, false, G::IDLE},
      {"walks on to bed at bedtime", "Room", 21, 30, true, false, false, G::WALKING},
      {"anywhere from 22:00", "Room", 22, 10, false, false, false, G::BEDTIME_PREP},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartAt(c.h, c.m);
    grant->hasLeftForWork = c.h >= 17;
    grant->timeForBed = c.timeForBed;
    iris->correctItemFound = c.irisReady;
    iris->hasLeftForWork = false;
    iris->currentState = IrisNPC::STATES::WALKING;
    if (c.irisGone) IrisGone();
    ArriveAt(c.node);
    Frames(1);
    EXPECT_EQ(grant->currentState, c.expected);
    if (c.expected == G::IDLE) {
      EXPECT_GE(grant->standingIdleTime, N(c.node)->stayTimeMin);
      EXPECT_LE(grant->standingIdleTime, N(c.node)->stayTimeMax);
    }
  }
}

TEST_F(GrantTest, HisLegsChooseTheDoorWhileIrisIsReadyTheBedAtBedtimeAndWanderOtherwise) {
  struct Case {
    const char* what;
    bool irisReady, timeForBed;
    const char* next;  // from the hall, having just come from the door
  };
  const Case cases[] = {
      {"towards the door", true, false, "Door"},
      {"towards the bed", false, true, "Bed"},
      {"wandering: the first neighbour he has not just visited", false, false, "Room"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartAt(c.timeForBed ? 21 : 8, 0);
    iris->correctItemFound = c.irisReady;
    grant->hasLeftForWork = grant->timeForBed = c.timeForBed;
    for (auto& v : grant->visitedNodeList) v.Reset();
    grant->visitedNodeList[0] = N("Door");
    ArriveAt("Hall");
    Frames(1);
    ASSERT_EQ(grant->currentState, G::WALKING);
    EXPECT_EQ(NameOf(grant->targetNode), c.next);
  }
}

// ---- the front door -------------------------------------------------------------------------------

class GrantDoorTest : public GrantTest {
 protected:
  // Grant reaches his door node while Iris, ready, is on her way to hers.
  void WaitAtDoor() {
    StartAt(8, 0);
    iris->correctItemFound = true;
    iris->currentState = IrisNPC::STATES::WALKING;
    iris->targetNode = N("Door");
    ArriveAt("Door");
    Frames(1);
    ASSERT_EQ(grant->currentState, G::FRONT_DOOR_WAIT);
    ASSERT_TRUE(grant->StandingAtFrontDoor());
  }
  // Runs until he is away; returns the frames it took (or -1 after `limit`).
  int FramesUntilAway(int limit) {
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (grant->currentState == G::GONE_TO_WORK) return i;
    }
    return -1;
  }
};

TEST_F(GrantDoorTest, HeWaitsFirstAndIrisTakesHimWithAFullGoodbye) {
  WaitAtDoor();
  Frames(1);
  EXPECT_TRUE(animator->GetFlag("isWalking"));  // a step aside, off the node Iris stands on
  Frames(3);
  EXPECT_EQ(grant->mustGoToWorkIndex, 1);  // the first count comes at once
  EXPECT_EQ(Said(), "");                   // and he says nothing
  EXPECT_LT(Vec2::Distance(Pos().XY(), (N("Door")->Position() + GrantNPC::doorSpotOffset).XY()), 0.2f);
  EXPECT_FALSE(animator->GetFlag("isWalking"));

  grant->LeaveWithIris(true);  // Iris reaches the door with her item
  EXPECT_EQ(grant->currentState, G::FRONT_DOOR_GOODBYE);
  Frames(8);
  EXPECT_EQ(grant->currentState, G::FRONT_DOOR_GOODBYE);
  Frames(1);
  ASSERT_EQ(grant->currentState, G::FRONT_DOOR_LEAVE);
  EXPECT_FALSE(door->Object().ActiveSelf());
  EXPECT_TRUE(animator->GetFlag("isWalking"));
  float x = Pos().x;
  Frames(1);
  EXPECT_FLOAT_EQ(Pos().x, x - grant->walkSpeed * dt);  // straight out to the left

  EXPECT_EQ(FramesUntilAway(20), 12);  // the frame after 3 s
  Vec3 away = N("Door")->Position() + Vec3{-20, 2, 0};
  EXPECT_EQ(Pos().XY(), away.XY());
  EXPECT_TRUE(grant->hasLeftForWork);
  EXPECT_TRUE(door->Object().ActiveSelf());
  EXPECT_EQ(Said(), "");
}

TEST_F(GrantDoorTest, ALateIrisAtTheDoorDrawsHimFromTheFarRoomAndTakesHimStraightOut) {
  StartAt(8, 35);
  Put(G::IDLE);
  grant->LeaveWithIris(true);  // anywhere but at the door, her call changes nothing
  EXPECT_EQ(grant->currentState, G::IDLE);

  iris->lateForWork = true;
  iris->currentState = IrisNPC::STATES::FRONT_DOOR_WAIT;
  iris->targetNode = N("Door");
  grant->Object().SetPosition(N("Den")->Position());
  grant->targetNode = N("Den");
  grant->standingIdleTime = 50;  // he was settled in for a long stay
  int waiting = -1;
  for (int i = 1; i <= 80 && waiting < 0; ++i) {
    Frames(1);
    ASSERT_NE(grant->currentState, G::IDLE) << "no stopping on the way, frame " << i;
    if (grant->currentState == G::FRONT_DOOR_WAIT) waiting = i;
  }
  ASSERT_GT(waiting, 0);
  EXPECT_EQ(NameOf(grant->targetNode), "Door");

  grant->LeaveWithIris(false);  // late: no goodbye
  EXPECT_EQ(grant->currentState, G::FRONT_DOOR_LEAVE);
  EXPECT_EQ(FramesUntilAway(20), 13);
}

TEST_F(GrantDoorTest, LeftWaitingHeGoesOnHisOwnAfterHisFifthCount) {
  WaitAtDoor();
  // Counts at once and then every 4 s: the fifth 16 s after the first, then the goodbye.
  int goodbye = -1;
  for (int i = 1; i <= 100 && goodbye < 0; ++i) {
    Frames(1);
    if (grant->currentState == G::FRONT_DOOR_GOODBYE) goodbye = i;
  }
  EXPECT_EQ(goodbye, 1 + 4 * 17);
  EXPECT_EQ(grant->mustGoToWorkIndex, 5);
  EXPECT_EQ(FramesUntilAway(40), 9 + 13);
}

TEST_F(GrantDoorTest, ForcedOutAtTenHeGoesFromWhereverHeStands) {
  struct Case {
    const char* what;
    G state;
  };
  for (const auto& c : {Case{"waiting", G::FRONT_DOOR_WAIT}, Case{"standing", G::IDLE}, Case{"walking", G::WALKING}}) {
    SCOPED_TRACE(c.what);
    StartAt(9, 55);
    iris->correctItemFound = false;
    iris->lateForWork = true;
    Put(c.state);
    grant->standingIdleTime = 100;
    grant->Object().SetPosition({8, 0, 0});
    grant->targetMovePos = {0, 0, 0};
    grant->walkTime = 100;
    Frames(1);
    ASSERT_NE(grant->currentState, G::GONE_TO_WORK);
    SetTime(10, 0);
    Frames(1);
    EXPECT_EQ(grant->currentState, G::GONE_TO_WORK);
    EXPECT_TRUE(grant->hasLeftForWork);
    // Iris, late, is still at home and may yet be given her item: the meter stays up for it.
    EXPECT_TRUE(meter->Object().ActiveSelf());
    iris->currentState = IrisNPC::STATES::GONE_TO_WORK;
    controller->GoneToWork();  // as she leaves
    EXPECT_FALSE(meter->Object().ActiveSelf());
    controller->HomeFromWork();
  }
}

// Iris leaves without him, or never comes for him: on every frame he stands or walks he is on his
// way, so he is at school the same morning, however the fast work-hours clock runs.
TEST_F(GrantDoorTest, HeAlwaysLeavesForSchoolTheSameMorning) {
  struct Case {
    const char* what;
    G state;
    const char* at;
    int h, m;
    bool irisGone;  // else ready (late) but never calling him
  };
  const Case cases[] = {
      {"standing in the far room, Iris gone at 8:40", G::IDLE, "Den", 8, 40, true},
      {"walking, Iris gone at 8:40", G::WALKING, "Room", 8, 40, true},
      {"standing, Iris gone at 9:55", G::IDLE, "Den", 9, 55, true},
      {"walking a long leg, Iris gone at 9:55", G::WALKING, "Room", 9, 55, true},
      {"standing, Iris late and elsewhere", G::IDLE, "Den", 8, 40, false},
      {"walking, Iris late and elsewhere", G::WALKING, "Room", 9, 55, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartAt(c.h, c.m);
    clock->minuteTimeMax = 1.0f;  // the real speeds: 5 min a second, a step a frame while Iris is away
    DayClock::minuteTimeMaxReg = 1.0f;
    clock->SetPaused(false);
    if (c.irisGone) {
      IrisGone();
    } else {
      iris->lateForWork = true;
      iris->currentState = IrisNPC::STATES::WALKING;
    }
    grant->Object().SetPosition(N(c.at)->Position());
    grant->targetNode = N(c.at);
    grant->targetMovePos = N(c.at)->Position();
    Put(c.state);
    grant->standingIdleTime = 50;  // the far room keeps him a long time
    if (c.state == G::WALKING) {
      // The slow end of a long leg back from the far room.
      grant->Object().SetPosition(N("Den")->Position());
      grant->walkSpeed = 0.1f;
      grant->walkTime = 1000;
    }
    int away = FramesUntilAway(2000);
    ASSERT_GT(away, 0) << "still at home at " << DayClock::hourCount << ":" << DayClock::minuteCount;
    EXPECT_LT(DayClock::hourCount, 12);
    EXPECT_TRUE(grant->hasLeftForWork);
    // and he stays at school until the afternoon
    while (DayClock::hourCount < 17) {
      Frames(1);
      ASSERT_EQ(grant->currentState, G::GONE_TO_WORK) << DayClock::hourCount << ":" << DayClock::minuteCount;
    }
  }
}

TEST_F(GrantDoorTest, OnceIrisHasGoneHisDoorTestIsFalseAndHeDoesNotWaitForHer) {
  StartAt(9, 0);
  IrisGone();  // her last target was the front door node
  ArriveAt("Door");
  Frames(1);
  EXPECT_NE(grant->currentState, G::FRONT_DOOR_WAIT);
  EXPECT_EQ(grant->currentState, G::FRONT_DOOR_LEAVE);
}

TEST_F(GrantDoorTest, LeavingWhileTheDogIsOutsideBringsTheDogBackIn) {
  struct Case {
    float dogX;
    float expectedX;
  };
  for (const auto& c : {Case{-3, 0}, Case{3, 3}}) {
    StartAt(8, 0);
    dog->Object().SetPosition({c.dogX, 1, 0});
    Put(G::FRONT_DOOR_LEAVE);
    grant->currentStateTime = 3;
    Frames(1);
    ASSERT_EQ(grant->currentState, G::GONE_TO_WORK);
    EXPECT_EQ(dog->Object().Position().x, c.expectedX) << c.dogX;
  }
}

// ---- the controller's calls -----------------------------------------------------------------------

TEST_F(GrantTest, BackFromTheNeighbourhoodHePicksUpTheDayWhereTheClockIs) {
  struct Case {
    int h, m;
    G expected;
    bool leftForWork, timeForBed;
    bool atBedExit, atBed;
  };
  const Case cases[] = {
      {6, 10, G::SLEEPING, false, false, false, true},  // too early: as his first frame put him
      {6, 35, G::WAKE_UP, false, false, true, false},   // Iris's wake-up window, not his own 6:45
      {9, 0, G::GONE_TO_WORK, true, false, false, false}, {18, 0, G::BACK_HOME_HELLO, true, false, false, false},
      {21, 30, G::SLEEPING, true, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m));
    StartAt(c.h, c.m);
    grant->FinishLoadingFromNeighborhood();
    EXPECT_EQ(grant->currentState, c.expected);
    EXPECT_EQ(grant->hasLeftForWork, c.leftForWork);
    EXPECT_EQ(grant->timeForBed, c.timeForBed);
    if (c.atBedExit) {
      EXPECT_EQ(Pos().XY(), bed->exitPos->Position().XY());
    }
    if (c.atBed) {
      EXPECT_EQ(Pos().XY(), bed->Object().Position().XY());
    }
    if (c.expected == G::BACK_HOME_HELLO) {
      EXPECT_EQ(Pos().XY(), (N("Door")->Position() + GrantNPC::doorSpotOffset).XY());
    }
  }
}

TEST_F(GrantTest, AfterTrainingHeStandsAtTheDoorHavingBeenToSchool) {
  StartAt(20, 1);
  grant->SetAfterTraining();
  EXPECT_EQ(grant->currentState, G::IDLE);
  EXPECT_TRUE(grant->hasLeftForWork);
  EXPECT_EQ(Pos().XY(), (N("Door")->Position() + GrantNPC::doorSpotOffset).XY());
  EXPECT_EQ(NameOf(grant->targetNode), "Door");
}

TEST_F(GrantTest, WithoutItsDoorNodeAScenesGrantStillGoesAndComesBack) {
  StartAt(8, 0);
  grant->frontDoorPathNode = {};
  grant->frontDoor = {};
  Put(G::FRONT_DOOR_LEAVE);
  grant->currentStateTime = 3;
  Frames(1);
  EXPECT_EQ(grant->currentState, G::GONE_TO_WORK);
  SetTime(17, 30);
  Frames(1);
  EXPECT_EQ(grant->currentState, G::BACK_HOME_HELLO);
}

}  // namespace
}  // namespace dw::test
