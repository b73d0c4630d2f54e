// Iris's day: her states and what ends each, where a leg leads, her worries, what the things the
// dog brings do to the mood, the front door, training, bedtime and the day's end, her return from
// the neighbourhood, the ending walk, and what survives a scene change.
#include <functional>

#include "IrisFixture.h"
#include "dog/FlowerVase.h"
#include "persistence/SaveSystem.h"
#include "platform/Animation.h"
#include "platform/Storage.h"

namespace dw::test {
namespace {

// ---- states: what ends each, under fixed frames ---------------------------------------------

struct Exit {
  const char* name;
  IS from;
  // The day counts from 0 for Monday, so the Tuesday rows use 1 and the Friday row 4. It picks the
  // branch where a state's exit depends on the weekday.
  int day, h, m;
  int framesBefore;  // frames after which she is still in `from` (0: she leaves on the first)
  IS to;
  // Runs after Put, so what it sets (a leg's target, a long idle time, an announcement already
  // made) is in place for the first counted frame. Null where the state needs nothing more.
  std::function<void(IrisNPC&)> prep;
};

// Walks a table of states through fixed frames. For each row it builds a new household, forces the
// state, checks that she holds it for framesBefore frames and that one more frame brings the
// expected state. Both halves matter: a state that ends a frame early fails the loop, one that
// lingers fails the last check.
TEST_F(IrisTest, EachStateEndsByItsTimeOrItsClockTest) {
  // Sets only where her leg leads and leaves her where she stands. The end of the thanks looks at
  // this target: Room sends her walking on, Door makes her wait there.
  auto atRoom = [this](IrisNPC& i) {
    i.targetNode = Node("Room");
    i.targetMovePos = Node("Room")->Position();
  };
  auto atDoor = [this](IrisNPC& i) {
    i.targetNode = Node("Door");
    i.targetMovePos = Node("Door")->Position();
  };
  // The limits are passed, not just reached: at 0.25 s a frame, 8 frames make exactly 2.0 s and
  // she is still in the state, and the ninth makes 2.25 s and ends it. Three-second states
  // therefore hold for 12 frames. Clock rows use 0 when the time already allows the exit, and 40
  // frames (10 s) to show that time alone does not end the state.
  const Exit exits[] = {
      {"asleep_before_half_past_six", IS::SLEEPING, 0, 6, 25, 40, IS::SLEEPING, nullptr},
      {"wakes_at_half_past_six", IS::SLEEPING, 0, 6, 30, 0, IS::WAKE_UP, nullptr},
      {"reset_day_lies_down", IS::RESET_DAY, 0, 6, 0, 0, IS::SLEEPING, nullptr},
      {"up_two_seconds_then_walks", IS::WAKE_UP, 0, 6, 30, 8, IS::WALKING, nullptr},
      {"first_tuesday_announces_backyard", IS::WAKE_UP, 1, 6, 30, 8, IS::BACKYARD_TEXT, nullptr},
      {"second_tuesday_just_walks", IS::WAKE_UP, 1, 6, 30, 8, IS::WALKING,
       [](IrisNPC&) { IrisNPC::didBackyard = true; }},
      {"first_wednesday_announces_neighbourhood", IS::WAKE_UP, 2, 6, 30, 8, IS::NEIGHBORHOOD_TEXT, nullptr},
      {"backyard_line_three_seconds", IS::BACKYARD_TEXT, 1, 6, 35, 12, IS::BACKYARD_TEXT2, nullptr},
      {"backyard_view_two_seconds", IS::BACKYARD_TEXT2, 1, 6, 35, 8, IS::WALKING, nullptr},
      {"gate_line_three_seconds", IS::NEIGHBORHOOD_TEXT, 2, 6, 35, 12, IS::NEIGHBORHOOD_TEXT2, nullptr},
      {"gate_view_two_seconds", IS::NEIGHBORHOOD_TEXT2, 2, 6, 35, 8, IS::WALKING, nullptr},
      {"stands_for_her_idle_time", IS::IDLE, 0, 7, 0, 4, IS::WALKING, [](IrisNPC& i) { i.standingIdleTime = 1; }},
      {"thanks_then_walks_on", IS::GOT_CORRECT_ITEM, 0, 7, 40, 12, IS::WALKING, atRoom},
      {"thanks_at_the_door_then_waits_there", IS::GOT_CORRECT_ITEM, 0, 7, 40, 12, IS::FRONT_DOOR_WAIT, atDoor},
      {"flowers_two_seconds_then_vase", IS::GOT_FLOWERS, 0, 18, 0, 8, IS::PUT_FLOWERS_IN_VASE, nullptr},
      {"vase_two_seconds_then_walks", IS::PUT_FLOWERS_IN_VASE, 0, 18, 0, 8, IS::WALKING, nullptr},
      {"goodbye_two_seconds", IS::FRONT_DOOR_GOODBYE, 0, 8, 0, 8, IS::FRONT_DOOR_LEAVE, nullptr},
      {"out_of_the_door_in_three_seconds", IS::FRONT_DOOR_LEAVE, 0, 8, 0, 12, IS::GONE_TO_WORK, nullptr},
      {"away_until_half_past_five", IS::GONE_TO_WORK, 0, 17, 25, 40, IS::GONE_TO_WORK, nullptr},
      {"home_at_half_past_five", IS::GONE_TO_WORK, 0, 17, 30, 0, IS::BACK_HOME_HELLO, nullptr},
      {"friday_she_stays_away", IS::GONE_TO_WORK, 4, 17, 30, 40, IS::GONE_TO_WORK, nullptr},
      {"hello_two_seconds", IS::BACK_HOME_HELLO, 0, 17, 30, 8, IS::BACK_HOME_CHECK_DOG, nullptr},
      {"greeting_two_seconds", IS::BACK_HOME_CHECK_DOG, 0, 17, 35, 8, IS::IDLE,
       [](IrisNPC& i) { i.standingIdleTime = 100; }},
      {"pyjamas_two_seconds_then_asleep", IS::BEDTIME_PREP, 0, 21, 30, 8, IS::BEDTIME_SLEEPING, nullptr},
      {"asleep_for_the_night", IS::BEDTIME_SLEEPING, 0, 23, 0, 40, IS::BEDTIME_SLEEPING, nullptr},
      {"evening_item_then_back_on_her_leg", IS::GOT_CORRECT_ITEM_AFTER_WORK, 1, 18, 30, 12, IS::WALKING, atRoom},
  };
  for (const auto& e : exits) {
    SCOPED_TRACE(e.name);
    Restart();
    // The announcement flags are static and outlive a household. Without this the first Tuesday
    // row would set didBackyard and a later row could start with it already true.
    IrisNPC::ResetStatics();
    LoadHousehold();
    SetDay(e.day);
    SetTime(e.h, e.m);
    // Comes after the load's own frames and the clock setting, and zeroes the state time, so the
    // count below starts from nothing.
    Put(e.from);
    if (e.prep) e.prep(Iris());
    for (int f = 0; f < e.framesBefore; ++f) {
      Step(1, dt);
      ASSERT_EQ(Iris().currentState, e.from) << "left after " << (f + 1) << " frames";
    }
    Step(1, dt);
    EXPECT_EQ(Iris().currentState, e.to);
  }
}

// Checks the way up in detail, then repeats the same Tuesday without clearing the statics, which
// is what a second scene load in one run looks like.
TEST_F(IrisTest, WakingPutsHerBesideTheBedAndAnnouncesOncePerRun) {
  LoadHousehold();
  SetDay(1);
  EXPECT_EQ(Iris().currentState, IS::SLEEPING);
  EXPECT_EQ(IrisAt(), (Vec2{8, 7})) << "asleep at the bed";
  SetTime(6, 30);
  Step(1, dt);
  EXPECT_EQ(Iris().currentState, IS::WAKE_UP);
  // The exit point is a child of the bed at (-1, -1), so with the bed at (8, 7) it lies at (7, 6).
  EXPECT_EQ(IrisAt(), (Vec2{7, 6})) << "up at the bed's exit point";
  EXPECT_EQ(Hud().currentMusicType, HudGroupObj::MUSIC_TYPE::DAY_TIME) << "the day's music as she gets up";
  // The ninth frame takes her past two seconds of WAKE_UP. Stopping here leaves her on the first
  // frame of the announcement, with its line showing.
  Step(9, dt);
  EXPECT_EQ(Iris().currentState, IS::BACKYARD_TEXT);
  EXPECT_EQ(Line(), "You can go to the Backyard now!");
  EXPECT_TRUE(IrisNPC::didBackyard);

  // Another Tuesday in the same run (a fresh Iris in a new scene): no second announcement.
  LoadHousehold();
  SetDay(1);
  SetTime(6, 30);
  // The same ten frames as above, run in one go: one to wake at 6:30 and nine to get past two
  // seconds. With didBackyard still set, they end in WALKING instead of the announcement.
  Step(10, dt);
  EXPECT_EQ(Iris().currentState, IS::WALKING);
}

// Sleep changes three things that must be undone together: the sprite's sorting order, the
// animator flags and the bedtime flag. The test goes from lying to reset and back to lying to see
// them switch both ways.
TEST_F(IrisTest, LyingDownAndGettingUpSwitchSortingAndTheAnimation) {
  LoadHousehold();
  auto sprite = Iris().Object().Get<Sprite>();
  auto anim = Iris().animator;
  ASSERT_TRUE(sprite && anim);
  EXPECT_EQ(sprite->sortingOrder, PickupObj::onTopSorting);
  EXPECT_TRUE(anim->GetFlag("isSleeping"));

  // A new day while asleep for the night: she gets up (bedtime forgotten), then lies down again.
  SetTime(21, 30);
  Iris().StartSleeping();
  // Set by hand so that the check below shows the reset clearing it. Left true, it would send her
  // to bed on the new morning.
  Iris().timeForBed = true;
  Iris().ResetForNextDay();
  // RESET_DAY is a state of its own that lasts one frame. The checks up to the next Step see her
  // upright in between, and that Step lays her down again.
  EXPECT_EQ(Iris().currentState, IS::RESET_DAY);
  EXPECT_FALSE(Iris().timeForBed);
  EXPECT_EQ(sprite->sortingOrder, PickupObj::defaultingSorting);
  EXPECT_FALSE(anim->GetFlag("isSleeping"));
  EXPECT_FALSE(anim->GetFlag("pajamas"));
  Step(1, dt);
  EXPECT_EQ(Iris().currentState, IS::SLEEPING);
  EXPECT_EQ(sprite->sortingOrder, PickupObj::onTopSorting);
}

// ---- where a leg leads ----------------------------------------------------------------------

struct Arrival {
  const char* name;
  const char* node;
  int h, m;
  // These stand for the static correctItemFound and for her own lateForWork, hasLeftForWork and
  // timeForBed, in that order. Together with the node and the time they decide what an arrival
  // leads to.
  bool found, late, left, bed;
  IS to;
};

// One arrival a row. The door is a place to wait in the morning when she has her item or is late,
// but just a stay once she has been to work. Ten o'clock sends her off from any node, a bed node
// needs the bedtime flag, and from 22:00 that flag is no longer needed.
TEST_F(IrisTest, TheEndOfALegDecidesWhatComesNext) {
  const Arrival arrivals[] = {
      {"door_with_her_item_waits", "Door", 8, 0, true, false, false, false, IS::FRONT_DOOR_WAIT},
      {"door_late_waits", "Door", 8, 40, false, true, false, false, IS::FRONT_DOOR_WAIT},
      {"door_in_the_evening_is_a_place_to_stand", "Door", 18, 40, true, false, true, false, IS::IDLE},
      {"ten_oclock_goes_to_work_wherever_she_is", "Room", 10, 0, false, false, false, false, IS::GONE_TO_WORK},
      {"bed_node_at_bedtime", "BedNode", 21, 10, true, false, true, true, IS::BEDTIME_PREP},
      {"bed_node_before_bedtime_is_a_stay", "BedNode", 21, 10, true, false, true, false, IS::IDLE},
      {"any_node_from_ten_at_night", "Room", 22, 0, true, false, true, false, IS::BEDTIME_PREP},
      {"a_passing_node_walks_on", "Hall", 7, 0, false, false, false, false, IS::WALKING},
      {"late_she_stops_nowhere", "Room", 8, 40, false, true, false, false, IS::WALKING},
      {"with_her_item_she_heads_out", "Room", 8, 0, true, false, false, false, IS::WALKING},
      {"otherwise_a_stay", "Room", 7, 0, false, false, false, false, IS::IDLE},
  };
  for (const auto& a : arrivals) {
    SCOPED_TRACE(a.name);
    Restart();
    IrisNPC::ResetStatics();
    LoadHousehold();
    SetTime(a.h, a.m);
    IrisNPC::correctItemFound = a.found;
    Iris().lateForWork = a.late;
    Iris().hasLeftForWork = a.left;
    Iris().timeForBed = a.bed;
    auto node = Node(a.node);
    // She stands exactly on her target, so the single frame below is the one in which the leg
    // ends, whatever her walking speed.
    Iris().Object().SetPosition(node->Position());
    Iris().targetNode = node;
    Iris().targetMovePos = node->Position();
    Put(IS::WALKING);
    Step(1, dt);
    EXPECT_EQ(Iris().currentState, a.to);
    if (a.to == IS::IDLE) {
      // The household gives Door, Room and BedNode a minimum and maximum stay of 1, which leaves
      // one possible value to compare with.
      EXPECT_EQ(Iris().standingIdleTime, 1.0f) << "the node's stay";
    }
    if (a.to == IS::GONE_TO_WORK) {
      EXPECT_EQ(IrisAt(), (Vec2{-20, 0})) << "outside, left of the front door node";
      EXPECT_TRUE(Iris().hasLeftForWork);
    }
  }
}

// Checks the choice of the next node rather than of the next state. The hall joins Door, Room and
// BedNode, so it is the one place where all these ways are open.
TEST_F(IrisTest, WhoseWayLeadsWhere) {
  struct Way {
    const char* name;
    bool found, late, left, bed;
    const char* next;  // from the hall
  };
  const Way ways[] = {
      {"item_found_heads_for_the_door", true, false, false, false, "Door"},
      {"late_heads_for_the_door", false, true, false, false, "Door"},
      {"bedtime_heads_for_bed", true, false, true, true, "BedNode"},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.name);
    Restart();
    IrisNPC::ResetStatics();
    LoadHousehold();
    // Gives 21:40 for the bedtime row and 8:40 for the others. The bedtime row stays short of
    // 22:00, from where she would go to bed at the hall itself instead of walking on.
    SetTime(w.left ? 21 : 8, 40);
    IrisNPC::correctItemFound = w.found;
    Iris().lateForWork = w.late;
    Iris().hasLeftForWork = w.left;
    Iris().timeForBed = w.bed;
    auto hall = Node("Hall");
    Iris().Object().SetPosition(hall->Position());
    Iris().targetNode = hall;
    Iris().targetMovePos = hall->Position();
    Put(IS::WALKING);
    Step(1, dt);
    // The hall has no stay time in the household, so the arrival and the choice of the next leg
    // fall in the same frame.
    ASSERT_EQ(Iris().currentState, IS::WALKING);
    EXPECT_EQ(NameOf(Iris().targetNode), w.next);
  }
}

// ---- worries --------------------------------------------------------------------------------

TEST_F(IrisTest, EachDayHasItsMorningAndEveningWorry) {
  // Indexed by day number, six entries for days 0 to 5, like her own two lists.
  const ITEM_TYPE morning[] = {ITEM_TYPE::SHOES, ITEM_TYPE::SWEATER, ITEM_TYPE::NECKLACE,
                               ITEM_TYPE::KEYS,  ITEM_TYPE::SWEATER, ITEM_TYPE::SHOES};
  // What the bubble shows, which is not quite what she accepts: on Monday evening there is no
  // bubble, yet the magazine still counts as that evening's item in the table of brought things
  // below.
  const ITEM_TYPE evening[] = {ITEM_TYPE::NONE,  ITEM_TYPE::KITCHEN_ITEM, ITEM_TYPE::TOILET_PAPER,
                               ITEM_TYPE::KNIFE, ITEM_TYPE::DOG_TOY,      ITEM_TYPE::NONE};
  for (int day = 0; day < 6; ++day) {
    SCOPED_TRACE("day " + std::to_string(day));
    Restart();
    IrisNPC::ResetStatics();
    LoadHousehold();
    SetDay(day);
    // The reset follows SetDay so that she starts this day afresh. It leaves her in RESET_DAY, and
    // the frame after it lets that state pass before she is put to idle.
    Iris().ResetForNextDay();
    Step(1, dt);

    Put(IS::IDLE);
    // Far longer than the test runs, so she cannot walk off between the 7:25 and 7:30 checks.
    Iris().standingIdleTime = 100;
    SetTime(7, 25);
    Step(1, dt);
    EXPECT_FALSE(Thinking()) << "not before 7:30";
    SetTime(7, 30);
    Step(1, dt);
    EXPECT_TRUE(Thinking());
    EXPECT_EQ(Iris().ShownThought(), morning[day]);

    // The bubble goes when she leaves, and the evening brings the other worry (none on Monday,
    // and none where the list says NONE).
    Put(IS::FRONT_DOOR_LEAVE);
    // Thirteen frames make 3.25 s, the first count past the three seconds she takes to walk out.
    Step(13, dt);
    ASSERT_EQ(Iris().currentState, IS::GONE_TO_WORK);
    EXPECT_FALSE(Thinking());
    SetTime(17, 55);
    // Putting her straight into WALKING skips the homecoming. This also lets the Friday round
    // reach the evening, when she would otherwise stay away.
    Put(IS::WALKING);
    Step(1, dt);
    EXPECT_FALSE(Thinking()) << "not before 18:00";
    SetTime(18, 0);
    Put(IS::WALKING);
    Step(1, dt);
    EXPECT_EQ(Iris().ShownThought(), evening[day]);
    EXPECT_EQ(Thinking(), evening[day] != ITEM_TYPE::NONE);
  }
}

TEST_F(IrisTest, NoMorningThoughtOnADayWhoseListSaysNone) {
  LoadHousehold();
  // One entry is enough, because the household starts on Monday and no other day is set here.
  Iris().worryList = {ITEM_TYPE::NONE};
  Put(IS::IDLE);
  Iris().standingIdleTime = 100;
  SetTime(7, 30);
  Step(4, dt);
  EXPECT_FALSE(Thinking());
  EXPECT_EQ(Iris().currentState, IS::IDLE);
}

// ---- what the dog brings --------------------------------------------------------------------

struct Brought {
  const char* name;
  int day, h, m;
  bool left, bed, training;
  IS state;
  ITEM_TYPE kind;
  // The change in mood the bump causes, not the mood itself.
  int mood;
  const char* line;  // "" = none
  // True when she takes the thing out of the dog's mouth. She may comment on a thing and reward it
  // without taking it, as with the evening knife, which gives +1 and stays with the dog.
  bool taken;
  IS after;
};

// A table of one bump a row, covering the order in which her rules apply: bedtime and training
// flags, the day's own item, flowers, the whistle, then anything else.
TEST_F(IrisTest, WhatEachThingDoesToTheMood) {
  // Some neighbouring rows differ by one condition. Keys count on day 3 at 7:00, before the bubble
  // appears at 7:30. The whistle costs 1 in the morning but brings +5 and training in the evening.
  // The knife is day 3's evening item, yet gives nothing once timeForBed is set, while flowers
  // still earn +5 from a sleeping Iris at 22:30.
  const Brought cases[] = {
      {"morning_worry_keys_before_half_past_seven", 3, 7, 0, false, false, false, IS::IDLE, ITEM_TYPE::KEYS, +5,
       "There are my keys. Good doggie!", true, IS::GOT_CORRECT_ITEM},
      {"morning_wrong_thing", 3, 7, 40, false, false, false, IS::WALKING, ITEM_TYPE::SHOES, -1,
       "I can't play right now!", false, IS::WALKING},
      {"morning_whistle_is_a_wrong_thing", 0, 7, 40, false, false, false, IS::IDLE, ITEM_TYPE::WHISTLE, -1,
       "I can't play right now!", false, IS::IDLE},
      {"morning_flowers_are_a_wrong_thing", 0, 7, 40, false, false, false, IS::IDLE, ITEM_TYPE::FLOWERS1, -1,
       "I can't play right now!", false, IS::IDLE},
      {"evening_worry_item", 2, 18, 30, true, false, false, IS::WALKING, ITEM_TYPE::TOILET_PAPER, +5,
       "I thought we were out of toilet paper.", true, IS::GOT_CORRECT_ITEM_AFTER_WORK},
      {"monday_evening_item_counts_without_a_bubble", 0, 18, 30, true, false, false, IS::IDLE, ITEM_TYPE::MAGAZINE, +5,
       "I love this magazine!", true, IS::GOT_CORRECT_ITEM_AFTER_WORK},
      {"evening_flowers", 1, 19, 0, true, false, false, IS::IDLE, ITEM_TYPE::FLOWERS2, +5,
       "Wow, they are so beautiful!", true, IS::GOT_FLOWERS},
      {"evening_whistle", 1, 19, 0, true, false, false, IS::IDLE, ITEM_TYPE::WHISTLE, +5, "Alex, let's train!", true,
       IS::TRAINING_PREP},
      {"evening_knife", 1, 19, 0, true, false, false, IS::IDLE, ITEM_TYPE::KNIFE, +1, "GOODNESS! Alex, be careful!",
       false, IS::IDLE},
      {"evening_anything_else", 1, 19, 0, true, false, false, IS::IDLE, ITEM_TYPE::UMBRELLA, +1,
       "Now that's Grant's be careful.", false, IS::IDLE},
      {"flowers_once_training_is_called", 1, 19, 0, true, false, true, IS::TRAINING_PREP, ITEM_TYPE::FLOWERS3, 0, "",
       false, IS::TRAINING_PREP},
      {"after_bedtime_nothing_else", 1, 21, 30, true, true, false, IS::WALKING, ITEM_TYPE::KNIFE, 0, "", false,
       IS::WALKING},
      {"after_bedtime_the_evening_item_no_longer_counts", 3, 21, 30, true, true, false, IS::WALKING, ITEM_TYPE::KNIFE,
       0, "", false, IS::WALKING},
      {"flowers_wake_her_from_the_night", 1, 22, 30, true, true, false, IS::BEDTIME_SLEEPING, ITEM_TYPE::FLOWERS1, +5,
       "Wow, they are so beautiful!", true, IS::GOT_FLOWERS},
      {"asleep_in_the_morning_nothing", 0, 6, 10, false, false, false, IS::SLEEPING, ITEM_TYPE::SHOES, 0, "", false,
       IS::SLEEPING},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    IrisNPC::ResetStatics();
    LoadHousehold();
    SetDay(c.day);
    Iris().ResetForNextDay();
    Step(1, dt);
    SetTime(c.h, c.m);
    // The flags go in after the reset and its frame, since a new day clears the bedtime flag and
    // would wipe out the row's setup.
    Iris().hasLeftForWork = c.left;
    Iris().timeForBed = c.bed;
    Iris().timeForTraining = c.training;
    Put(c.state);
    auto item = GiveDog(c.kind);
    // Read once the dog already holds the thing, so the difference below belongs to the bump
    // alone. No frame runs between the bump and the checks either.
    int before = Mood();
    Bump();
    EXPECT_EQ(Mood() - before, c.mood);
    EXPECT_EQ(Line(), c.line);
    EXPECT_EQ(!Dog().pickupMouthObj, c.taken);
    EXPECT_EQ(item->Object().ActiveSelf(), !c.taken) << "a taken thing is put away";
    EXPECT_EQ(Iris().currentState, c.after);
  }
}

// Two rules of her lines: a kind of line steps through its list bump by bump, and a line still
// showing makes the next bump do nothing. No frame is run after the load, so a line goes away only
// through ClearLine.
TEST_F(IrisTest, LinesComeInTurnAndAShowingLineBlocksTheNextBump) {
  LoadHousehold();
  SetDay(0);
  SetTime(7, 40);
  Put(IS::IDLE);
  Iris().standingIdleTime = 100;
  GiveDog(ITEM_TYPE::KEYS);
  int start = Mood();
  const char* wrong[] = {"I can't play right now!", "I'll be late for work!", "No time!"};
  for (const char* expected : wrong) {
    Bump();
    EXPECT_EQ(Line(), expected);
    Bump();  // the line is still up: nothing happens
    ClearLine();
  }
  // Six bumps but three points lost, because the second bump of each pair met a showing line.
  // Monday's item is the shoes, so the keys are a wrong thing throughout.
  EXPECT_EQ(Mood(), start - 3);

  // After work the magazine: four times the same, the next four, then the last one stays.
  Iris().hasLeftForWork = true;
  Iris().worryListAfterWork.assign(6, ITEM_TYPE::NONE);  // no evening worry to take the magazine
  SetTime(19, 0);
  ClearLine();
  // The mouth has to be emptied first: the keys are still in it, as she does not take a wrong
  // thing.
  Dog().NPCTakesMouthItem();
  GiveDog(ITEM_TYPE::MAGAZINE);
  const std::string seen = "I think I've read that one.";
  // Eleven bumps in all: the same line four times, four new lines, then the last line three times
  // to show that the list stops at its end instead of starting over.
  const std::vector<std::string> expected = {seen,
                                             seen,
                                             seen,
                                             seen,
                                             "Hmm.. that article is new.",
                                             "'How to Sell Thyme at the Market.'",
                                             "It's like a 'time is money' joke!",
                                             "Except not quite. Disappointing.",
                                             "Oh well.",
                                             "Oh well.",
                                             "Oh well."};
  int before = Mood();
  for (const auto& line : expected) {
    Bump();
    EXPECT_EQ(Line(), line);
    ClearLine();
  }
  // One point for each of the eleven bumps, including those that repeat the last line.
  EXPECT_EQ(Mood(), before + 11);
  EXPECT_TRUE(Dog().pickupMouthObj) << "she leaves the magazine with the dog";
}

// Crosses 8:30 while she stands idle without her item: the frame at 8:25 settles everything else,
// and the mood is read between the two so that just the lateness is measured.
TEST_F(IrisTest, LateAtHerNextStay) {
  LoadHousehold();
  Put(IS::IDLE);
  Iris().standingIdleTime = 100;
  SetTime(8, 25);
  Step(1, dt);
  int before = Mood();
  SetTime(8, 30);
  Step(1, dt);
  EXPECT_TRUE(Iris().lateForWork);
  EXPECT_EQ(Mood(), before - 10);
  EXPECT_EQ(Line(), "Oh no, I'm late for work!");
  EXPECT_EQ(Hud().currentMusicType, HudGroupObj::MUSIC_TYPE::GET_READY_FOR_WORK);
  Step(1, dt);
  EXPECT_EQ(Mood(), before - 10) << "once";
}

// Measures the same distance in two places, the goodbye and the homecoming. The limit itself is
// outside: 19.9 units gains 5 and 20.0 gains nothing.
TEST_F(IrisTest, DogCloseMeansWithinTwentyUnits) {
  struct Case {
    float dogX;
    int gain;
  };
  for (const Case c : {Case{19.9f, 5}, Case{20.0f, 0}}) {
    SCOPED_TRACE(c.dogX);
    for (IS s : {IS::FRONT_DOOR_GOODBYE, IS::BACK_HOME_CHECK_DOG}) {
      Restart();
      IrisNPC::ResetStatics();
      LoadHousehold();
      SetTime(s == IS::FRONT_DOOR_GOODBYE ? 8 : 17, 40);
      // With her at the origin the dog's x is the distance between them.
      Iris().Object().SetPosition({0, 0, 0});
      Dog().Object().SetPosition({c.dogX, 0, 0});
      int before = Mood();
      // Entered through its predecessor, so its entry runs.
      Put(s == IS::FRONT_DOOR_GOODBYE ? IS::FRONT_DOOR_WAIT : IS::BACK_HOME_HELLO);
      if (s == IS::FRONT_DOOR_GOODBYE) {
        // With her item found, the talk timer at its maximum and Grant at the door, the one frame
        // below takes her from waiting to the goodbye. Being late instead would skip the goodbye.
        IrisNPC::correctItemFound = true;
        Iris().talkTimer = Iris().talkTimeMax;
        AddGrant(GrantNPC::STATES::FRONT_DOOR_WAIT);
      } else {
        // Starting at 2 s, the next frame makes 2.25 s and ends the hello, so the greeting is
        // entered in the frame below.
        Iris().currentStateTime = 2;
      }
      Step(1, dt);
      ASSERT_EQ(Iris().currentState, s);
      Dog().Object().SetPosition({c.dogX, 0, 0});
      EXPECT_EQ(Mood() - before, c.gain) << EnumName(s);
      // The goodbye is said whether the dog is near or not. At the homecoming the distance picks
      // the line as well as the bonus.
      const char* said = s == IS::FRONT_DOOR_GOODBYE ? "Bye Alex!" : (c.gain ? "There he is!" : "I'm so tired.");
      EXPECT_EQ(Line(), said);
    }
  }
}

// ---- the front door -------------------------------------------------------------------------

TEST_F(IrisTest, GrantAlreadyWaitingSheLeavesAtOnceWithAGoodbye) {
  LoadHousehold();
  // This Grant is disabled and does nothing by himself, so a change of his state after the frame
  // must come from Iris.
  auto grant = AddGrant(GrantNPC::STATES::FRONT_DOOR_WAIT);
  IrisNPC::correctItemFound = true;
  Put(IS::FRONT_DOOR_WAIT);
  Iris().talkTimer = Iris().talkTimeMax;
  Step(1, dt);
  EXPECT_EQ(Iris().currentState, IS::FRONT_DOOR_GOODBYE);
  EXPECT_NE(grant->currentState, GrantNPC::STATES::FRONT_DOOR_WAIT) << "Grant was told to leave with her";
}

// Follows a late morning at the door without a Grant: the opening line, four more calls, then the
// way out. The clock is paused at 9:00, so the ten o'clock rule cannot send her off first.
TEST_F(IrisTest, LateWithoutGrantSheCallsFiveTimesAndLeavesWithoutAGoodbye) {
  LoadHousehold();
  SetTime(9, 0);
  Iris().lateForWork = true;
  Iris().Object().SetPosition(Node("Door")->Position());
  Iris().targetNode = Node("Door");
  Iris().targetMovePos = Node("Door")->Position();
  Put(IS::WALKING);
  Step(1, dt);  // arrives: the door opens and the first line comes at once
  ASSERT_EQ(Iris().currentState, IS::FRONT_DOOR_WAIT);
  Step(1, dt);
  EXPECT_EQ(Line(), "Finally, I'm ready for work.");
  const char* next[] = {"Okay Grant, time to leave!", "Grant, I'm waiting, let's go!", "We have to go now!",
                        "Come on, out the door!"};
  for (const char* line : next) {
    // Sixteen frames are exactly 4.0 s and the seventeenth passes it. The wait starts from zero
    // after each line, which is why the same 16 and 1 fit all four calls.
    Step(16, dt);  // 4.0 s: not yet
    EXPECT_NE(Line(), line);
    Step(1, dt);
    EXPECT_EQ(Line(), line);
  }
  // She leaves in the very frame of the last call, 68 frames (17 s) after the first line.
  EXPECT_EQ(Iris().currentState, IS::FRONT_DOOR_LEAVE) << "no goodbye when late";
  EXPECT_FALSE(world->Find("FrontDoor")->ActiveSelf()) << "the door stands open as she walks out";
  Step(13, dt);
  EXPECT_EQ(Iris().currentState, IS::GONE_TO_WORK);
  EXPECT_TRUE(world->Find("FrontDoor")->ActiveSelf());
  EXPECT_FALSE(Iris().lateForWork);
  EXPECT_TRUE(IrisNPC::correctItemFound) << "the morning worry is over once she has gone";
  EXPECT_FALSE(Hud().emotionObj->Object().ActiveSelf()) << "no meter while she is out";
}

// The front door node is at (0, 0), so the sign of x tells the sides apart. At -3 the dog is
// outside and is brought to the node when she has gone; at 3 it is inside and must stay where it
// was.
TEST_F(IrisTest, LeavingLetsInADogLeftOutsideTheFrontDoor) {
  for (float x : {-3.0f, 3.0f}) {
    SCOPED_TRACE(x);
    Restart();
    IrisNPC::ResetStatics();
    LoadHousehold();
    Dog().Object().SetPosition({x, 1, 1});
    Put(IS::FRONT_DOOR_LEAVE);
    // Three seconds already spent, so the next frame passes the limit and runs the step into
    // GONE_TO_WORK, where the dog is moved.
    Iris().currentStateTime = 3;
    Step(1, dt);
    ASSERT_EQ(Iris().currentState, IS::GONE_TO_WORK);
    Vec2 dog = Dog().Object().Position().XY();
    Vec2 expected = x < 0 ? Vec2{0, 0} : Vec2{3, 1};
    EXPECT_NEAR(dog.x, expected.x, 1e-4f);
    EXPECT_NEAR(dog.y, expected.y, 1e-4f);
  }
}

// Counts frames per clock step in three stretches: normal before 10:00, one step a frame until
// 17:00, normal again until she comes home. The frame limits in the loops keep a stopped clock
// from hanging the test.
TEST_F(IrisTest, WhileSheIsAwayTheClockRunsAStepAFrameUntilFive) {
  LoadHousehold();
  Hud().dayClock->SetPaused(false);
  SetTime(9, 55);
  // Time left over from the load would shorten the first step and spoil the exact count of four.
  DayClock::minuteTimer = 0;
  Put(IS::GONE_TO_WORK);
  // At 1 s per step and 0.25 s per frame, four frames per step until the speed-up.
  int frames = 0;
  while (DayClock::hourCount < 10 && frames < 100) {
    Step(1, dt);
    ++frames;
  }
  EXPECT_EQ(frames, 4);
  frames = 0;
  while (DayClock::hourCount < 17 && frames < 1000) {
    Step(1, dt);
    ++frames;
  }
  // Seven hours of twelve five-minute steps: 84 frames for 84 steps.
  EXPECT_EQ(frames, 7 * 12) << "one step a frame from 10:00";
  frames = 0;
  while (DayClock::minuteCount < 30 && frames < 1000) {
    Step(1, dt);
    ++frames;
  }
  // From 17:00 to 17:30 there are six steps of four frames, 24 in all. One frame less is accepted
  // at the change of speed.
  EXPECT_GE(frames, 6 * 4 - 1) << "regular speed for the homecoming";
  // One more frame makes the result independent of whether she or the clock is updated first. The
  // hello lasts over eight frames, so it cannot have ended yet.
  Step(1, dt);
  EXPECT_EQ(Iris().currentState, IS::BACK_HOME_HELLO);
}

// ---- training -------------------------------------------------------------------------------

TEST_F(IrisTest, MondayEveningSheCallsForTrainingAndTheTrainingSceneLoads) {
  ProvideScene("tricksMinigame");
  LoadHousehold();
  // Kept now, because once the training has loaded the active index is no longer the house's.
  const int house = world->ActiveBuildIndex();
  ASSERT_GE(house, 0);
  SetDay(0);
  Iris().hasLeftForWork = true;
  Put(IS::IDLE);
  Iris().standingIdleTime = 100;
  SetTime(17, 55);
  Step(1, dt);
  EXPECT_EQ(Iris().currentState, IS::IDLE);
  SetTime(18, 0);
  Step(1, dt);
  EXPECT_EQ(Iris().currentState, IS::TRAINING_PREP);
  EXPECT_EQ(Line(), "Alex, let's train!");
  // Dropping earlier entries means the count at the end covers just what is written from the call
  // onward.
  log.Clear();
  Step(12, dt);  // 3.0 s: not yet
  EXPECT_EQ(world->ActiveSceneName(), "house");
  Step(1, dt);
  Step(1, dt);
  EXPECT_EQ(world->ActiveSceneName(), "tricksMinigame");
  EXPECT_EQ(HudGroupObj::staticThis->currentMusicType, HudGroupObj::MUSIC_TYPE::NO_SOUND);
  EXPECT_EQ(log.CountStartingWith(" SaveData path " + SaveSystem::LevelFilePath(house)), 1)
      << "the house's level file is written before the training";
}

// The counterpart of the Monday test: Tuesday at 18:00 brings no call. It then checks the return
// from training and that a finished training also silences Monday's call.
TEST_F(IrisTest, OnOtherEveningsOnlyTheWhistleCallsForTraining) {
  LoadHousehold();
  SetDay(1);
  Iris().hasLeftForWork = true;
  Put(IS::IDLE);
  Iris().standingIdleTime = 100;
  SetTime(18, 0);
  Step(2, dt);
  EXPECT_EQ(Iris().currentState, IS::IDLE);

  // After the training the house calls her back at the door, training done.
  Iris().doneTraining = false;
  Iris().SetAfterTraining();
  EXPECT_EQ(Iris().currentState, IS::IDLE);
  EXPECT_EQ(IrisAt(), (Vec2{0, 0}));
  EXPECT_EQ(NameOf(Iris().targetNode), "Door");
  EXPECT_TRUE(Iris().hasLeftForWork);
  EXPECT_TRUE(Iris().doneTraining);
  EXPECT_FALSE(Iris().timeForTraining);
  EXPECT_EQ(world->Find("Remover")->Get<DelayedRemove>()->removeMe.Get(), world->Find("Whistle").Get())
      << "the whistle is put away shortly";

  // A Monday that already trained does not call again.
  SetDay(0);
  SetTime(19, 0);
  Step(2, dt);
  EXPECT_NE(Iris().currentState, IS::TRAINING_PREP);
}

// ---- bedtime and the end of the day ---------------------------------------------------------

TEST_F(IrisTest, BedtimeTakesHerToBedAndTheAsleepHouseholdEndsTheDay) {
  LoadHousehold();
  SetDay(1);
  AddGrant(GrantNPC::STATES::BEDTIME_SLEEPING);
  Iris().hasLeftForWork = true;
  Iris().Object().SetPosition(Node("Room")->Position());
  Iris().targetNode = Node("Room");
  Put(IS::IDLE);
  // Long enough to still be idle on the second frame, at exactly 0.5 s, when the clock reads 21:00
  // and the bedtime line is said. After that she is free to walk.
  Iris().standingIdleTime = 0.5f;
  SetTime(20, 55);
  Step(1, dt);
  EXPECT_FALSE(Iris().timeForBed);
  SetTime(21, 0);
  Step(1, dt);
  EXPECT_TRUE(Iris().timeForBed);
  EXPECT_EQ(Line(), "Oh I'm sleepy. Time for bed.");
  EXPECT_FALSE(Thinking());

  // Room -> hall -> bed node, then pyjamas and, 2 s later, asleep at the bed.
  auto anim = Iris().animator;
  int frames = 0;
  // The clock stays paused at 21:00, so she has to reach the bed node itself; the rule for any
  // node from 22:00 cannot end the walk for her.
  while (Iris().currentState != IS::BEDTIME_PREP && frames < 400) {
    Step(1, dt);
    ++frames;
  }
  ASSERT_EQ(Iris().currentState, IS::BEDTIME_PREP);
  EXPECT_EQ(NameOf(Iris().targetNode), "BedNode");
  EXPECT_TRUE(anim->GetFlag("pajamas"));
  Step(10, dt);
  EXPECT_EQ(Iris().currentState, IS::BEDTIME_SLEEPING);
  EXPECT_EQ(IrisAt(), (Vec2{8, 7})) << "held at her bed";
  EXPECT_TRUE(Iris().IsSleeping());

  // With Grant and the dog asleep too the day ends; the new morning finds her asleep again.
  Hud().dayClock->SetPaused(false);
  // Two sleepers are not enough: with the dog still up the day goes on.
  EXPECT_EQ(State(), S::READY);
  Dog().StartSleeping();
  Step(2, dt);
  EXPECT_EQ(State(), S::DAY_CHANGE);
  int frames2 = 0;
  while (State() != S::MORNING_STARTS && frames2 < 100) {
    Step(1, dt);
    ++frames2;
  }
  ASSERT_EQ(State(), S::MORNING_STARTS);
  // The new morning puts her through the one-frame RESET_DAY, and this frame lays her down.
  Step(1, dt);
  EXPECT_EQ(Iris().currentState, IS::SLEEPING);
  EXPECT_FALSE(Iris().hasLeftForWork);
  EXPECT_EQ(Hud().dayClock->calenderDayNum, 2);
  // The day went from 1 to 2, and the necklace is the morning item of day 2, so her worry was
  // renewed together with the day.
  EXPECT_EQ(Iris().worryItem, ITEM_TYPE::NECKLACE);
}

// ---- back from the neighbourhood ------------------------------------------------------------

TEST_F(IrisTest, AFreshIrisJoinsTheDayWhereTheDogComesBack) {
  struct Back {
    int h, m;
    IS state;
    HudGroupObj::MUSIC_TYPE music;
    Vec2 at;  // {NAN} where she stays put
  };
  using M = HudGroupObj::MUSIC_TYPE;
  // One time from each part of the day. At 21:30 she is put in the morning's SLEEPING state rather
  // than BEDTIME_SLEEPING, at 18:00 she stands at the front door, at 9:00 she is out, at 7:00 she
  // is up beside the bed and at 6:10 still in it.
  const Back backs[] = {
      {21, 30, IS::SLEEPING, M::NIGHT_TIME, {8, 7}},   {18, 0, IS::BACK_HOME_HELLO, M::DAY_TIME, {0, 0}},
      {9, 0, IS::GONE_TO_WORK, M::DAY_TIME, {-20, 0}}, {7, 0, IS::WAKE_UP, M::DAY_TIME, {7, 6}},
      {6, 10, IS::SLEEPING, M::DAY_TIME, {8, 7}},
  };
  for (const auto& b : backs) {
    SCOPED_TRACE(std::to_string(b.h) + ":" + std::to_string(b.m));
    Restart();
    IrisNPC::ResetStatics();
    LoadHousehold();
    SetTime(b.h, b.m);
    // Called directly and checked without a frame in between, so the state, place and music are
    // what the call itself set.
    Iris().FinishLoadingFromNeighborhood();
    EXPECT_EQ(Iris().currentState, b.state);
    EXPECT_EQ(Hud().currentMusicType, b.music);
    EXPECT_EQ(IrisAt(), b.at);
    EXPECT_EQ(Iris().hasLeftForWork, b.h >= 9) << "the morning is over";
  }
}

// The hour is 9:00 in all three rows, so the scene left behind makes the difference. The ending's
// scene name begins like the neighbourhood's but leads to another state, so the two must be told
// apart by the full name.
TEST_F(IrisTest, TheRestoreTellsHerWhereTheDogCameFrom) {
  struct From {
    const char* scene;
    IS state;
    bool left;
  };
  const From froms[] = {{"neighborhood", IS::GONE_TO_WORK, true},
                        {"neighborhood_Ending", IS::IDLE, true},
                        {"cutscene1", IS::WAKE_UP, false}};
  for (const auto& f : froms) {
    SCOPED_TRACE(f.scene);
    Restart();
    LoadHousehold(f.scene);
    SetTime(9, 0);
    // She takes her place during this load's two frames, while the clock still reads 9:00. The
    // load then sets 7:00, but no frame follows, so the checks see the state chosen at nine.
    LoadHousehold("house");
    EXPECT_EQ(Iris().currentState, f.state);
    EXPECT_EQ(Iris().hasLeftForWork, f.left);
    EXPECT_EQ(Hud().lastActiveSceneName, "house");
  }
}

// ---- the ending walk ------------------------------------------------------------------------

TEST_F(IrisTest, TheEndingWalkCallsForGrantAndStartsTheRescueAtTheCave) {
  ProvideScene("tricksCave");
  LoadHousehold("neighborhood_Ending", true);
  SetTime(18, 40);
  // Her first frame: standing at the nearest node.
  EXPECT_EQ(Iris().currentState, IS::IDLE);
  Iris().Object().SetPosition(Node("Room")->Position());
  Iris().targetNode = Node("Room");
  // No stay left, so the next frame ends the idle state. From Room the way could also lead to the
  // hall; the ending walk must choose the cave.
  Iris().standingIdleTime = 0;
  Step(1, dt);
  ASSERT_EQ(Iris().currentState, IS::WALKING);
  EXPECT_EQ(Line(), "Grant?");
  EXPECT_EQ(NameOf(Iris().targetNode), "Cave");

  // Brought things mean nothing on this walk.
  GiveDog(ITEM_TYPE::FLOWERS1);
  // The call for Grant is still showing and would block the bump by itself. With it cleared, the
  // unchanged mood shows that the walk ignores even flowers.
  ClearLine();
  int before = Mood();
  Bump();
  EXPECT_EQ(Mood(), before);

  int frames = 0;
  while (Iris().currentState != IS::CAVE_PREP && frames < 200) {
    Step(1, dt);
    ++frames;
  }
  ASSERT_EQ(Iris().currentState, IS::CAVE_PREP);
  // The bump changed nothing, so the whole gain of 10 comes from reaching the cave.
  EXPECT_EQ(Mood(), before + 10);
  EXPECT_EQ(Line(), "Oh no!");
  const char* lines[] = {"Grant is trapped in the cave!", "We have to rescue him.", "I'll instruct you.",
                         "Remember--we trained for this!"};
  for (const char* l : lines) {
    // Eight frames, 2.0 s, bring the next line, so the four lines take 32 frames. A further eight
    // and one then end with the rescue scene active.
    Step(8, dt);
    EXPECT_EQ(Line(), l);
  }
  log.Clear();
  Step(8, dt);
  Step(1, dt);
  EXPECT_EQ(world->ActiveSceneName(), "tricksCave");
  EXPECT_EQ(log.CountStartingWith(" SaveData path "), 1) << "the ending's level file is written first";
}

}  // namespace
}  // namespace dw::test
