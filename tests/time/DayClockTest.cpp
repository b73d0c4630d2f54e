// The day clock: schedule predicates, stepping and speeds, day transitions, calendar, tints.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TimeHud.h"
#include "npc/IrisNPC.h"
#include "time/CalendarWall.h"

namespace dw::test {
namespace {

// ---- schedule predicates --------------------------------------------------------------------

struct Predicate {
  // The label that rows of the time table use to refer to this predicate. It is matched as an
  // exact string, so both tables must spell it the same way.
  const char* name;
  // A plain function pointer is enough because the predicates are static and take no arguments:
  // they read the shared hour and minute.
  bool (*fn)();
};
// Each predicate here is checked against every row of the time table. Adding one therefore means
// adding its label to each row where it holds, or those rows fail.
const Predicate kPredicates[] = {
    {"ComingHome", DayClock::NPC_ComingHome},
    {"BackHome", DayClock::NPC_BackHomeFromWork},
    {"BackHomeLoad", DayClock::NPC_BackHomeFromWorkLoadCheck},
    {"Cutscene2", DayClock::TriggerCutscene2Time},
    {"WakeIris", DayClock::NPC_WakeUpTimeIris},
    {"WakeGrant", DayClock::NPC_WakeUpTimeGrant},
    {"WorryIris", DayClock::NPC_WorriedTimeIris},
    {"WorryIrisEve", DayClock::NPC_WorriedTimeIrisAfterWork},
    {"WorryGrantEve", DayClock::NPC_WorriedTimeGrantAfterWork},
    {"LateMust", DayClock::NPC_LateMustLeaveTimeIris},
    {"LateForce", DayClock::NPC_LateForceLeaveTimeIris},
    {"WorkSpeedUp", DayClock::NPC_GoneToWorkSpeedUp},
    {"NightSounds", DayClock::NighttimeSounds},
    {"Training", DayClock::NPC_TimeForTraining},
    {"BedIris", DayClock::NPC_TimeForBedIris},
    {"MustSleep", DayClock::NPC_MustSleepIris},
    {"ForceHome", DayClock::DayIsOverForceLoadHome},
    {"ForceChange", DayClock::DayIsOverForceChange},
};

// One moment of the day with the full set of labels that hold then. A label left out is a claim
// too: that predicate must be false at that time.
struct PredicateRow {
  int hour, minute;
  std::set<std::string> holding;  // every other predicate is false
};

// Evening rows share a base: from 18:00 these hold at every minute.
#define EVE "WakeGrant", "LateMust", "BackHomeLoad", "Cutscene2", "WorryIrisEve"

// Rows sit on both sides of the times where a predicate flips. BackHome, for example, is absent at
// 17:25, present at 17:30 and gone at 17:35, so it holds for one five-minute step. Some predicates
// come and go with the half hour: Training holds at 19:25, not at 19:30, and again at 20:00. When
// a threshold moves, the rows on both sides of it have to move with it.
const PredicateRow kPredicateTable[] = {
    {3, 0, {}},  // after 23:55 everything from 18:00 on is false again
    {5, 55, {}},
    {6, 0, {}},
    {6, 25, {}},
    {6, 30, {"WakeIris"}},
    {6, 45, {"WakeIris", "WakeGrant"}},
    {7, 25, {"WakeIris", "WakeGrant"}},
    {7, 30, {"WakeIris", "WakeGrant", "WorryIris"}},
    {8, 0, {"WakeIris", "WakeGrant", "WorryIris"}},
    {8, 25, {"WakeIris", "WakeGrant", "WorryIris"}},
    {8, 30, {"WakeIris", "WakeGrant", "WorryIris", "LateMust"}},
    {9, 0, {"WakeIris", "WakeGrant", "LateMust"}},
    {9, 30, {"WakeIris", "WakeGrant", "WorryIris", "LateMust"}},
    {10, 0, {"WakeIris", "WakeGrant", "LateMust", "LateForce", "WorkSpeedUp"}},
    {11, 55, {"WakeIris", "WakeGrant", "WorryIris", "LateMust", "LateForce", "WorkSpeedUp"}},
    {12, 0, {"WakeGrant", "LateMust", "WorkSpeedUp"}},
    {16, 55, {"WakeGrant", "WorryIris", "LateMust", "WorkSpeedUp"}},
    {17, 0, {"WakeGrant", "LateMust", "WorkSpeedUp", "ComingHome"}},
    {17, 25, {"WakeGrant", "LateMust", "WorkSpeedUp", "ComingHome"}},
    {17, 30, {"WakeGrant", "WorryIris", "LateMust", "WorkSpeedUp", "BackHome", "BackHomeLoad"}},
    {17, 35, {"WakeGrant", "WorryIris", "LateMust", "WorkSpeedUp", "BackHomeLoad"}},
    {18, 0, {EVE, "Training"}},
    {18, 30, {EVE, "WorryIris"}},
    {19, 25, {EVE, "Training"}},
    {19, 30, {EVE, "WorryIris", "WorryGrantEve"}},
    {20, 0, {EVE, "WorryGrantEve", "Training"}},
    {20, 1, {EVE, "WorryGrantEve", "Training"}},
    {20, 30, {EVE, "WorryIris", "WorryGrantEve"}},
    {21, 0, {EVE, "Training", "NightSounds", "BedIris"}},
    {22, 0, {EVE, "Training", "NightSounds", "BedIris", "MustSleep"}},
    {22, 30, {EVE, "WorryIris", "WorryGrantEve", "NightSounds", "BedIris", "MustSleep"}},
    {23, 40, {EVE, "WorryIris", "WorryGrantEve", "NightSounds", "BedIris", "MustSleep"}},
    {23, 45, {EVE, "WorryIris", "WorryGrantEve", "NightSounds", "BedIris", "MustSleep", "ForceHome"}},
    {23, 50, {EVE, "WorryIris", "WorryGrantEve", "NightSounds", "BedIris", "MustSleep", "ForceHome", "ForceChange"}},
    {23, 55, {EVE, "WorryIris", "WorryGrantEve", "NightSounds", "BedIris", "MustSleep", "ForceHome", "ForceChange"}},
};
#undef EVE

// This test has no fixture and no world. It sets the static time and calls the predicates
// directly, so a failure here lies in the schedule rules and not in the stepping.
TEST(DayClockPredicates, TableOfTimes) {
  for (const auto& row : kPredicateTable) {
    SetTime(row.hour, row.minute);
    // The count is 1 or 0 because the labels are in a set, so the comparison catches a predicate
    // that wrongly holds as well as one that wrongly fails.
    for (const auto& p : kPredicates) EXPECT_EQ(p.fn(), row.holding.count(p.name) == 1) << p.name << " at " << Clock();
  }
  // The time is static and outlives this test, so it is put back to the start of the day.
  SetTime(6, 0);
}

// ---- a clock in a world ---------------------------------------------------------------------

class DayClockTest : public TimeHudTest {
 protected:
  // One frame of a quarter second: four frames per step at 1 s per step, one at bed speed.
  void Frame(int n = 1) { Step(n, 0.25f); }
  // Frames until the minute changes (the step itself included).
  int FramesToNextStep(int limit = 100) {
    // Hour and minute are both remembered, so a step is noticed however it moves the time, such as
    // from 23:55 to 3:00.
    int m = DayClock::minuteCount, h = DayClock::hourCount;
    for (int i = 1; i <= limit; ++i) {
      Frame();
      if (DayClock::minuteCount != m || DayClock::hourCount != h) return i;
    }
    // No step came within the limit. Callers that compare the count fail on -1; those that ignore
    // it fail at their next check of the time.
    return -1;
  }
  // Puts an Iris into the world fixed in the given state. She is disabled before she joins the
  // world, so no frame can move her on, and she is published through staticThis because that is
  // where the clock finds her. Keep the returned reference if the test has to destroy her later.
  Ref<IrisNPC> AddIris(IrisNPC::STATES state) {
    auto o = NewObject("Iris");
    auto iris = o->Add<IrisNPC>();
    iris->currentState = state;
    iris->SetEnabled(false);  // the clock only reads her state: hold her in it
    IrisNPC::staticThis = iris;
    world->AddRoot(o);
    return iris;
  }
};

TEST_F(DayClockTest, StartsAt6WithTheHudDrawn) {
  Frame();
  EXPECT_EQ(hud.TimeText(), "6:00");
  EXPECT_EQ(hud.DayText(), "Mon");
  EXPECT_EQ(hud.ShownChildren("Clock/Days"), std::vector<std::string>{"Mon"});
  EXPECT_EQ(hud.ShownChildren("Clock/Tints"), std::vector<std::string>{"Morning"});
  EXPECT_FALSE(hud.Shown("Clock/NightChange"));
  EXPECT_FALSE(hud.Shown("Clock/MorningChange"));
  EXPECT_FLOAT_EQ(DayClock::minuteTimeMaxReg, 1.0f);  // taken from the clock at start
}

TEST_F(DayClockTest, OneStepPerMinuteTimeMax) {
  Frame();
  // The first frame left 0.25 s on the timer, and three more bring it to the full 1.0 s. The timer
  // then starts from zero, so the following step takes four frames.
  EXPECT_EQ(FramesToNextStep(), 3);  // the first frame already counted a quarter
  EXPECT_EQ(Clock(), "06:05");
  EXPECT_EQ(FramesToNextStep(), 4);
  EXPECT_EQ(Clock(), "06:10");
}

// Five seconds would be worth five steps at 1 s per step, but a frame takes at most one. The timer
// is set to zero rather than reduced by a second, so a stall never makes the clock race to catch
// up.
TEST_F(DayClockTest, LongFrameTakesOneStepAndRestartsTheTimer) {
  Frame();
  Step(1, 5.0f);
  EXPECT_EQ(Clock(), "06:05");
  EXPECT_FLOAT_EQ(DayClock::minuteTimer, 0.0f);
  EXPECT_EQ(FramesToNextStep(), 4);  // nothing of the long frame was carried over
}

TEST_F(DayClockTest, TimeTextIsTwelveHourWithoutLeadingZero) {
  struct Row {
    int hour, minute;
    const char* text;
  };
  // The time given is the one before the step and the text is the one after it: 13:00 steps to
  // 13:05 and reads 1:05, while 12:25 stays in hour 12 and reads 12:30.
  const Row rows[] = {{5, 55, "6:00"},  {11, 55, "12:00"}, {12, 25, "12:30"}, {13, 0, "1:05"},
                      {19, 55, "8:00"}, {23, 55, "3:00"},  {3, 0, "3:05"}};
  Frame();
  for (const auto& r : rows) {
    SetTime(r.hour, r.minute);
    // The timer may hold part of a step from the row before, so the number of frames is not
    // checked here.
    FramesToNextStep();
    EXPECT_EQ(hud.TimeText(), r.text) << "step from " << r.hour << ":" << r.minute;
  }
}

// Both predicates hold at 23:55 in the table above. Once the hour wraps to 3 they are false again,
// so whatever depends on them has to act before the wrap.
TEST_F(DayClockTest, HourAfter23Is3) {
  Frame();
  SetTime(23, 55);
  FramesToNextStep();
  EXPECT_EQ(Clock(), "03:00");
  EXPECT_FALSE(DayClock::NPC_TimeForBedIris());
  EXPECT_FALSE(DayClock::DayIsOverForceChange());
  EXPECT_TRUE(hud.ShownChildren("Clock/Tints").empty());  // no tint at 3:00-4:59
}

TEST_F(DayClockTest, HomecomingHoldsForExactlyOneStep) {
  Frame();
  SetTime(17, 25);
  // Each entry is the time after a step followed by a word for each homecoming predicate that
  // holds, so one comparison covers both the times and the flags.
  std::vector<std::string> seen;
  for (int i = 0; i < 3; ++i) {
    FramesToNextStep();
    seen.push_back(Clock() + (DayClock::NPC_ComingHome() ? " coming" : "") +
                   (DayClock::NPC_BackHomeFromWork() ? " back" : "") +
                   (DayClock::NPC_BackHomeFromWorkLoadCheck() ? " load" : ""));
  }
  // The start at 17:25 was still "coming". The step to 17:30 ends that and raises "back" for this
  // step alone, while "load" stays up afterwards, so a scene loaded later can still tell that she
  // is home.
  EXPECT_EQ(seen, (std::vector<std::string>{"17:30 back load", "17:35 load", "17:40 load"}));
}

TEST_F(DayClockTest, AfterTrainingStartsOneMinutePast20) {
  Frame();
  hud.clock->SetAfterTraining();
  EXPECT_EQ(Clock(), "20:01");
  EXPECT_EQ(hud.TimeText(), "8:01");
  EXPECT_EQ(hud.ShownChildren("Clock/Tints"), std::vector<std::string>{"Evening"});
  // Ten steps of five minutes keep the odd minute: 20:01 becomes 20:51. Only the roll into the
  // next hour brings the clock back to multiples of five.
  for (int i = 0; i < 10; ++i) FramesToNextStep();
  EXPECT_EQ(Clock(), "20:51");
  FramesToNextStep();
  EXPECT_EQ(Clock(), "20:56");
  FramesToNextStep();
  EXPECT_EQ(Clock(), "21:00");  // 61 minutes drop the excess: the hour rolls to :00
  EXPECT_EQ(hud.TimeText(), "9:00");
}

TEST_F(DayClockTest, PausedClockTakesNoStepsAndHoldsTheFade) {
  Frame();
  hud.clock->SetDayChangeOverlay(true);
  // The fade has to be under way before the pause, so that there is a partly faded alpha to hold.
  Frame();
  hud.clock->SetPaused(true);
  float alpha = hud.NightAlpha();
  std::string before = Clock();
  // Twenty frames are 5 s, longer than a clock step and longer than the whole 3 s fade, so either
  // one running on during the pause would show.
  Frame(20);
  EXPECT_EQ(Clock(), before);
  EXPECT_FLOAT_EQ(hud.NightAlpha(), alpha);
  hud.clock->SetPaused(false);
  Frame();
  EXPECT_LT(hud.NightAlpha(), alpha);
}

// ---- speeds ---------------------------------------------------------------------------------

TEST_F(DayClockTest, WorkHoursRunFastWhileIrisIsAwayEvenAfterHerSceneUnloads) {
  auto iris = AddIris(IrisNPC::STATES::GONE_TO_WORK);
  // The clock has to see her state while she is still alive; this frame lets it do so before she
  // is destroyed.
  Frame();
  world->Destroy(iris->Object());  // the neighbourhood: no live Iris, her last state remembered
  Frame();
  ASSERT_FALSE(IrisNPC::staticThis);
  SetTime(9, 55);
  // Emptying the timer makes the frame counts below exact, whatever the earlier frames had added.
  DayClock::minuteTimer = 0;
  EXPECT_EQ(FramesToNextStep(), 4);  // 10:00 arrives at regular speed, then the clock hurries
  EXPECT_EQ(Clock(), "10:00");
  int frames = 0;
  // The bound on the count ends the loop even if the clock never reaches 17:00.
  while (Clock() != "17:00" && frames < 200) {
    EXPECT_EQ(FramesToNextStep(), 1) << "at " << Clock();
    ++frames;
  }
  // Seven hours from 10:00 to 17:00 at twelve five-minute steps an hour make 84 steps, one frame
  // each.
  EXPECT_EQ(frames, 7 * 12);
  EXPECT_EQ(FramesToNextStep(), 4);  // back to regular for the homecoming
  EXPECT_EQ(Clock(), "17:05");
}

TEST_F(DayClockTest, WorkHoursRunAtRegularSpeedWhileIrisIsHome) {
  struct Row {
    bool withIris;
    IrisNPC::STATES state;
    int framesPerStep;
  };
  // Four frames per step is the regular speed and one is the fast speed. The clock hurries when
  // Iris is asleep or at work, not when she is awake at home. In the row without Iris the state is
  // unused, and it comes first, before this test has shown the clock any state it could remember.
  const Row rows[] = {{false, IrisNPC::STATES::INIT, 4},
                      {true, IrisNPC::STATES::IDLE, 4},
                      {true, IrisNPC::STATES::WALKING, 4},
                      {true, IrisNPC::STATES::SLEEPING, 1},
                      {true, IrisNPC::STATES::BEDTIME_SLEEPING, 1},
                      {true, IrisNPC::STATES::GONE_TO_WORK, 1}};
  Frame();
  for (const auto& r : rows) {
    // Drops the Iris of the row before. Her object stays in the world, but the clock looks her up
    // through this pointer.
    IrisNPC::staticThis = {};
    if (r.withIris) AddIris(r.state);
    SetTime(11, 0);
    // The row before may have left the clock fast, so each row starts from the regular speed and
    // the speed rule alone decides the result.
    hud.clock->RegularTimeSet();
    FramesToNextStep();  // the step at 11:05 applies the speed rule
    EXPECT_EQ(FramesToNextStep(), r.framesPerStep) << "state " << static_cast<int>(r.state);
  }
}

TEST_F(DayClockTest, DogFallingAsleepWhileIrisWorksGivesOneFastStepOutsideWorkHours) {
  AddIris(IrisNPC::STATES::GONE_TO_WORK);
  Frame();
  // 8:45 lies before the fast hours that begin at 10:00. The dog falling asleep speeds up the step
  // in progress, and that step then applies the ordinary rule, which returns the clock to four
  // frames.
  SetTime(8, 45);
  DayClock::minuteTimer = 0;
  hud.clock->DogSleepingTimeSet();
  EXPECT_EQ(FramesToNextStep(), 1);
  EXPECT_EQ(Clock(), "08:50");
  EXPECT_EQ(FramesToNextStep(), 4);
}

TEST_F(DayClockTest, DogSleepingLeavesTheSpeedAloneWhenNobodySleeps) {
  AddIris(IrisNPC::STATES::IDLE);
  Frame();
  hud.clock->DogSleepingTimeSet();
  EXPECT_FLOAT_EQ(hud.clock->minuteTimeMax, 1.0f);
}

// ---- day change -----------------------------------------------------------------------------

TEST_F(DayClockTest, DayChangeOverlaysFadeTheNightPictureOverThreeSecondsEachTime) {
  Frame();
  // The second round proves that the fade starts over from full alpha instead of going on from
  // where the first one ended.
  for (int change = 0; change < 2; ++change) {
    hud.clock->SetDayChangeOverlay(true);
    EXPECT_TRUE(hud.Shown("Clock/NightChange"));
    EXPECT_TRUE(hud.Shown("Clock/MorningChange"));
    EXPECT_FLOAT_EQ(hud.clock->minuteTimeMax, DayClock::minuteTimeMaxBed);  // the night picture is up
    Frame();
    // The alpha is 1 - t/3 with t in seconds: 0.917 after one frame, 0.5 after six (1.5 s) and
    // 0.083 after eleven (2.75 s).
    EXPECT_NEAR(hud.NightAlpha(), 1.0f - 0.25f / 3.0f, 1e-5f) << "change " << change;
    Frame(5);
    EXPECT_NEAR(hud.NightAlpha(), 0.5f, 1e-5f);
    Frame(5);
    EXPECT_NEAR(hud.NightAlpha(), 1.0f - 2.75f / 3.0f, 1e-5f);
    Frame(4);  // from 3 s on the alpha is left alone
    // The alpha is last written at 2.75 s, so it stops near 0.083 and never reaches zero. The
    // picture disappears only when the overlay is switched off.
    EXPECT_NEAR(hud.NightAlpha(), 1.0f - 2.75f / 3.0f, 1e-5f);
    hud.clock->SetNextDay();
    hud.clock->SetDayChangeOverlay(false);
    EXPECT_FALSE(hud.Shown("Clock/NightChange"));
    EXPECT_FALSE(hud.Shown("Clock/MorningChange"));
    EXPECT_FLOAT_EQ(hud.clock->minuteTimeMax, 1.0f);
  }
}

TEST_F(DayClockTest, AWeekOfMorningsAppliesThePenaltiesAndStopsAtSaturday) {
  Frame();
  struct Morning {
    const char* day;
    int mood;
  };
  // The mood starts at 70 and the mornings take 5, 10, 25 and 35: 65, 55, 30, then 0 because 30 -
  // 35 stops at zero. Saturday appears twice because a further day change stays on the last day.
  const Morning week[] = {{"Tue", 65}, {"Wed", 55}, {"Thu", 30}, {"Fri", 0}, {"Sat", 0}, {"Sat", 0}};
  for (const auto& m : week) {
    // Starting late in the evening makes the return to 6:00 visible in each round.
    SetTime(23, 50);
    hud.clock->SetNextDay();
    EXPECT_EQ(hud.DayText(), m.day);
    EXPECT_EQ(hud.meter->emotionNumber, m.mood) << m.day;
    EXPECT_EQ(Clock(), "06:00");
    EXPECT_EQ(hud.TimeText(), "6:00");
    EXPECT_EQ(hud.ShownChildren("Clock/Days"), std::vector<std::string>{m.day});
  }
  EXPECT_EQ(hud.clock->calenderDayNum, 5);
}

TEST_F(DayClockTest, MorningPenaltyIsClampedToTheMeter) {
  struct Row {
    int fromDay, mood, toDay, moodAfter;
  };
  // Setting day and mood by hand tests each penalty apart from the others. The amount belongs to
  // the day reached: arriving on day 3 costs 25, so 20 becomes 0. Staying on day 5 still costs 35,
  // as in 50 to 15.
  const Row rows[] = {{0, 100, 1, 95}, {2, 20, 3, 0}, {3, 70, 4, 35}, {4, 50, 5, 15}, {5, 50, 5, 15}, {1, 3, 2, 0}};
  Frame();
  for (const auto& r : rows) {
    hud.clock->calenderDayNum = r.fromDay;
    hud.meter->SetEmotion(r.mood);
    hud.clock->SetNextDay();
    EXPECT_EQ(hud.clock->calenderDayNum, r.toDay);
    EXPECT_EQ(hud.meter->emotionNumber, r.moodAfter) << "from day " << r.fromDay << " at " << r.mood;
  }
}

TEST_F(DayClockTest, DayIndexFromABadSaveNeverIndexesOutsideTheTables) {
  Frame();
  // Valid days are 0 to 5, so 6 is the first index past the end; the other two lie far outside on
  // either side.
  for (int bad : {-7, 6, 99}) {
    hud.clock->calenderDayNum = bad;
    hud.meter->SetEmotion(50);
    hud.clock->FinishLoadData();
    // With an invalid day no day picture is shown at all. The next day change then brings the
    // index back into range.
    EXPECT_TRUE(hud.ShownChildren("Clock/Days").empty()) << bad;
    hud.clock->SetNextDay();
    EXPECT_GE(hud.clock->calenderDayNum, 0);
    EXPECT_LE(hud.clock->calenderDayNum, 5);
  }
}

TEST_F(DayClockTest, ForceDayAndGameResetSetTheDayAt6WithoutMoodChange) {
  Frame();
  SetTime(14, 35);
  hud.clock->SetDayChangeOverlay(true);
  hud.clock->ForceDay(3);
  EXPECT_EQ(Clock(), "06:00");
  EXPECT_EQ(hud.DayText(), "Thu");
  // The mood is still at its starting 70: a forced day skips the morning penalty that SetNextDay
  // would take.
  EXPECT_EQ(hud.meter->emotionNumber, 70);
  EXPECT_FALSE(hud.Shown("Clock/NightChange"));
  EXPECT_FALSE(hud.Shown("Clock/MorningChange"));
  // The hour hand turns 30 degrees an hour, clockwise being negative, so 6 o'clock is -180.
  EXPECT_FLOAT_EQ(hud.face->hoursHand->LocalRotation(), -180.0f);

  SetTime(19, 10);
  hud.clock->GameReset();
  EXPECT_EQ(hud.clock->calenderDayNum, 0);
  EXPECT_EQ(Clock(), "06:00");
  EXPECT_EQ(hud.DayText(), "Mon");
  EXPECT_EQ(hud.TimeText(), "6:00");
}

TEST_F(DayClockTest, TintFollowsTheHour) {
  struct Row {
    int hour;
    const char* tint;  // nullptr: none
  };
  // The rows take the first and last hour of each tint, so a boundary moved by one hour fails:
  // Morning runs from 5 to 9, Midday from 10 to 14, Afternoon from 15 to 19 and Evening from 20 to
  // 23.
  const Row rows[] = {{3, nullptr},   {4, nullptr},      {5, "Morning"},    {9, "Morning"},  {10, "Midday"},
                      {14, "Midday"}, {15, "Afternoon"}, {19, "Afternoon"}, {20, "Evening"}, {23, "Evening"}};
  Frame();
  for (const auto& r : rows) {
    SetTime(r.hour, 10);
    // Redraws the HUD for the time just set, without waiting for a step that would move it.
    hud.clock->FinishLoadData();
    auto shown = hud.ShownChildren("Clock/Tints");
    if (r.tint)
      EXPECT_EQ(shown, std::vector<std::string>{r.tint}) << r.hour;
    else
      EXPECT_TRUE(shown.empty()) << r.hour;
  }
}

TEST_F(DayClockTest, NightMusicIsAskedForWhenHour20BeginsAndWhenAnEveningIsSet) {
  using M = HudGroupObj::MUSIC_TYPE;
  hud.controller->audioClipsMusic = {"day.ogg", "night.ogg", "ready.ogg"};
  hud.controller->audioClipsAmbient = {"out-day.ogg", "out-night.ogg", "in-day.ogg", "in-night.ogg"};
  Frame();
  EXPECT_EQ(hud.controller->currentMusicType, M::NO_SOUND);
  SetTime(19, 55);
  FramesToNextStep();
  EXPECT_EQ(hud.controller->currentMusicType, M::NIGHT_TIME);
  // At 20:00 the ambient type is still the indoor day one, although the music has already turned
  // to night.
  EXPECT_EQ(hud.controller->currentAmbientType, HudGroupObj::AMBIENT_TYPE::INDOOR_DAY_TIME);

  // Stopping puts the type back to NO_SOUND, so a fresh request can be told from music that was
  // simply left playing.
  hud.controller->StopMusic();
  FramesToNextStep();  // 20:05: no change of hour, no new request
  EXPECT_EQ(hud.controller->currentMusicType, M::NO_SOUND);
  // Sets 20:01 directly, with no step into hour 20, so this path has to ask for the night music
  // itself.
  hud.clock->SetAfterTraining();
  EXPECT_EQ(hud.controller->currentMusicType, M::NIGHT_TIME);

  hud.controller->StopMusic();
  SetTime(20, 55);
  FramesToNextStep();  // 21:00 is past the night-music hour
  EXPECT_EQ(hud.controller->currentMusicType, M::NO_SOUND);
}

// ---- wall calendar --------------------------------------------------------------------------

Ref<SceneObject> AddWallCalendar(World& world, int pages = 6) {
  auto wall = NewObject("Calendar");
  wall->Add<CalendarWall>();
  // The order of the children matters: page i stands for day i, with P0 for Monday. Each page
  // needs a Sprite, since the clock's page list holds sprites.
  for (int i = 0; i < pages; ++i) NewObject("P" + std::to_string(i), wall.get())->Add<Sprite>();
  return world.AddRoot(wall);
}

std::vector<std::string> ShownPages(SceneObject& wall) {
  std::vector<std::string> out;
  for (auto& c : wall.Children())
    if (c->ActiveSelf()) out.push_back(c->Name());
  return out;
}

TEST_F(DayClockTest, WallCalendarShowsTodaysPageFromItsFirstFrame) {
  // The day is set before the calendar exists, so the right page can only come from the calendar
  // connecting to the clock in its first frame.
  hud.clock->calenderDayNum = 2;
  auto wall = AddWallCalendar(*world);
  // Before that frame all six pages are still on.
  EXPECT_EQ(ShownPages(*wall).size(), 6u);
  Frame();
  EXPECT_TRUE(wall->Get<CalendarWall>()->connected);
  EXPECT_EQ(ShownPages(*wall), std::vector<std::string>{"P2"});
  // Once connected, the clock turns the wall page together with its own HUD picture.
  hud.clock->SetNextDay();
  EXPECT_EQ(ShownPages(*wall), std::vector<std::string>{"P3"});
  EXPECT_EQ(hud.ShownChildren("Clock/Days"), std::vector<std::string>{"Thu"});
}

TEST_F(DayClockTest, VanishedPagesAreSkippedAndANewVisitConnectsAgain) {
  auto wall = AddWallCalendar(*world);
  Frame();
  // The clock was connected to these pages, so its list now refers to sprites that are gone, and
  // the next day change has to pass over them.
  world->Destroy(*wall);
  Frame();
  hud.clock->SetNextDay();  // the calendar's level is gone: only the HUD pictures change
  EXPECT_EQ(hud.ShownChildren("Clock/Days"), std::vector<std::string>{"Tue"});

  auto again = AddWallCalendar(*world);
  Frame();
  EXPECT_EQ(ShownPages(*again), std::vector<std::string>{"P1"});
  // The new calendar replaces the old list instead of adding to it: still six entries, and the
  // first one belongs to the new wall.
  ASSERT_EQ(hud.clock->dayListSprite.size(), 6u);
  EXPECT_EQ(&hud.clock->dayListSprite[0]->Object(), again->Child(0).Get());
}

TEST_F(DayClockTest, ShippedWallCalendarHasOnePagePerDayInOrder) {
  // The HUD is marked to survive the load first; the clock that the shipped calendar connects to
  // lives in it.
  world->KeepOnLoad(*hud.root);
  LoadJson(R"({ "objects": [ { "template": "CalendarWall", "position": [14, -2.4, -2.4] } ] })");
  hud.clock->calenderDayNum = 5;
  Step();
  auto wall = world->Find("CalendarWall");
  ASSERT_TRUE(wall);
  EXPECT_EQ(ShownPages(*wall), std::vector<std::string>{"Sat"});
  ASSERT_EQ(hud.clock->dayListSprite.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    ASSERT_TRUE(hud.clock->dayListSprite[i]) << i;
    // Comparing names by index proves the order of the shipped pages, which the single visible
    // page above cannot.
    EXPECT_EQ(hud.clock->dayListSprite[i]->Object().Name(), hud.clock->calendarDayNames[i]);
  }
}

// ---- the last day ---------------------------------------------------------------------------

class LastDayTest : public DayClockTest {
 protected:
  // The base set-up comes first because it provides the loader, the world and the HUD used here.
  // The HUD is kept across loads since the test below changes scene for each row.
  void SetUp() override {
    DayClockTest::SetUp();
    loader->AddSceneDir(DOGWEEK_TEST_SCENES "/time");
    world->KeepOnLoad(*hud.root);
  }
};

TEST_F(LastDayTest, FridayEveningStartsTheStorySceneOnlyInHouseOrNeighbourhood) {
  struct Row {
    int day;
    const char* scene;
    int hour, minute;
    const char* after;
  };
  hud.controller->audioClipsMusic = {"day.ogg", "night.ogg", "ready.ogg"};
  // The first two rows meet all the conditions and each later row breaks one: the scene, the day,
  // or the time, where 17:50 steps only to 17:55. The row at 19:00 shows that the start is not
  // tied to the exact step into 18:00.
  const Row rows[] = {{4, "house", 17, 55, "cutscene2"},
                      {4, "neighborhood", 19, 0, "cutscene2"},
                      {4, "timeElsewhere", 18, 0, "timeElsewhere"},
                      {3, "house", 18, 0, "house"},
                      {4, "house", 17, 50, "house"}};
  for (const auto& r : rows) {
    world->LoadNow(r.scene);
    // Started again for each row, because a row that reaches the story scene leaves the music
    // stopped.
    hud.controller->PlayMusic(HudGroupObj::MUSIC_TYPE::DAY_TIME);
    hud.clock->calenderDayNum = r.day;
    SetTime(r.hour, r.minute);
    // With an empty timer, four frames of a quarter second make exactly one step.
    DayClock::minuteTimer = 0;
    Frame(4);  // one step: 17:55 becomes 18:00
    // One more frame passes before the scene is checked, so a load asked for during the step has
    // been carried out.
    Frame();
    EXPECT_EQ(world->ActiveSceneName(), r.after) << r.scene << " day " << r.day << " " << r.hour << ":" << r.minute;
    const bool started = std::string(r.after) == "cutscene2";
    EXPECT_EQ(hud.controller->currentMusicType,
              started ? HudGroupObj::MUSIC_TYPE::NO_SOUND : HudGroupObj::MUSIC_TYPE::DAY_TIME)
        << "the music stops only for the story scene";
  }
}

}  // namespace
}  // namespace dw::test
