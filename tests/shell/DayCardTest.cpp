// The day's end card: what it tells of the day, and how it holds the morning until put away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "platform/Strings.h"
#include "shell/DayCard.h"
#include "shell/DayRecord.h"

namespace dw::test {
namespace {

using W = DayRecord::WHO;
using Went = WeekTexts::Went;

TEST(DayCardSummary, TellsWhatEachWasGladOfOnceInTheOrderFirstBrought) {
  ResetAllStatics();  // English texts, an empty record
  DayRecord::ResetStatics();
  DayRecord::Begin(2, 40);
  DayRecord::Brought(W::IRIS, ITEM_TYPE::NECKLACE, 5, true);
  DayRecord::Brought(W::IRIS, ITEM_TYPE::KEYS, -3, false);  // brushed off before work: not welcome
  DayRecord::Brought(W::GRANT, ITEM_TYPE::DOG_TOY, 1, true);
  DayRecord::Brought(W::IRIS, ITEM_TYPE::FLOWERS2, 0, true);  // the meter was full: still welcome
  DayRecord::Brought(W::GRANT, ITEM_TYPE::DOG_TOY, 1, true);  // again: one picture, both counted
  DayCard::Summary s = DayCard::Summarise(2, 3, 48, -25);
  EXPECT_EQ(s.broughtIris, (std::vector<ITEM_TYPE>{ITEM_TYPE::NECKLACE, ITEM_TYPE::FLOWERS2}));
  EXPECT_EQ(s.broughtGrant, (std::vector<ITEM_TYPE>{ITEM_TYPE::DOG_TOY}));
  EXPECT_EQ(s.moodFromIris, 2);
  EXPECT_EQ(s.moodFromGrant, 2);
  EXPECT_EQ(s.mood, 48);
  EXPECT_EQ(s.nextDay, 3);
  EXPECT_EQ(s.morningChange, -25);
  EXPECT_EQ(s.went, Went::FINE);  // 40 to 48
  EXPECT_EQ(s.line.text, "Wednesday was okay. Night night, Alex.");
  EXPECT_EQ(s.line.speaker, WeekTexts::Speaker::GRANT);
  EXPECT_EQ(DayRecord::Gifts().size(), 4u);

  // A new morning forgets it; taking up the same day again (a continue) keeps it.
  DayRecord::TakeUp(3, 23);
  EXPECT_TRUE(DayRecord::Gifts().empty());
  DayRecord::Brought(W::GRANT, ITEM_TYPE::UMBRELLA, 5, true);
  DayRecord::TakeUp(3, 30);
  EXPECT_EQ(DayRecord::Gifts().size(), 1u);
  EXPECT_EQ(DayRecord::StartMood(), 23);
  DayRecord::ResetStatics();
}

TEST(DayCardSummary, HowTheDayWentAndWhichLineItBrings) {
  ResetAllStatics();
  struct Case {
    int start, end;
    Went went;
  };
  for (const Case& c : {Case{70, 80, Went::GOOD}, Case{70, 79, Went::FINE}, Case{70, 71, Went::FINE},
                        Case{70, 70, Went::HARD}, Case{70, 40, Went::HARD}, Case{0, 100, Went::GOOD}})
    EXPECT_EQ(DayCard::HowItWent(c.start, c.end), c.went) << c.start << " to " << c.end;
  // Past the week's end Saturday's lines and name, below it Monday's.
  EXPECT_EQ(WeekTexts::Family(9, Went::GOOD).text, "No school tomorrow! Let's play all day, Alex.");
  EXPECT_EQ(WeekTexts::Family(-1, Went::HARD).text, "A long Monday. We'll do better together tomorrow.");
  EXPECT_EQ(WeekTexts::CardTitle(7), "Saturday is done");
  EXPECT_EQ(WeekTexts::Morning(2), "Wednesday morning");
  // Where the names are written small, the morning (a label of its own) still starts with a capital;
  // each language quotes the family's line with its own marks.
  struct Lang {
    const char* code;
    const char* morning;
    const char* title;
    const char* quoted;
  };
  for (const Lang& l : {Lang{"fr", "Mercredi matin", "Fin du mercredi", "\u00ab\u00a0Oui\u00a0\u00bb"},
                        Lang{"es", "El miércoles por la mañana", "Fin del miércoles", "\u00abOui\u00bb"},
                        Lang{"de", "Mittwochmorgen", "Mittwoch ist vorbei", "\u201eOui\u201c"},
                        Lang{"en", "Wednesday morning", "Wednesday is done", "\u201cOui\u201d"}}) {
    ASSERT_TRUE(Strings::Select(l.code));
    EXPECT_EQ(WeekTexts::Morning(2), l.morning) << l.code;
    EXPECT_EQ(WeekTexts::CardTitle(2), l.title) << l.code;
    EXPECT_EQ(WeekTexts::Quoted("Oui"), l.quoted) << l.code;
  }
  // A record of another day says nothing of how this one went.
  DayRecord::ResetStatics();
  DayRecord::Begin(1, 10);
  EXPECT_EQ(DayCard::Summarise(2, 3, 90, -25).went, Went::HARD);
  DayRecord::ResetStatics();
  EXPECT_EQ(DayCard::Signed(5), "+5");
  EXPECT_EQ(DayCard::Signed(-10), "\u221210");
  EXPECT_EQ(DayCard::Signed(0), "0");
}

class DayCardHold : public ShellTest {
 protected:
  // The controller's scene with a card, the night of Monday begun at ten to midnight.
  void StartNight() {
    StartReady(
        R"(, { "name": "Card", "active": false, "components": [ { "type": "FillImage" }, { "type": "DayCard" } ] })");
    Hud().dayCard = world->Find("Card")->Get<DayCard>();
    SetTime(23, 50);
    Step();
    ASSERT_EQ(State(), S::DAY_CHANGE);
  }
  DayCard& Card() { return *Hud().dayCard; }
};

TEST_F(DayCardHold, TheMorningWaitsUnderTheCardUntilEachWayOfPuttingItAway) {
  // Space and Enter are played through the runner (DayScenario): the key's frame and the next.
  enum class Way { BUTTON, BACK };
  for (Way way : {Way::BUTTON, Way::BACK}) {
    SCOPED_TRACE(static_cast<int>(way));
    Restart();
    ASSERT_NO_FATAL_FAILURE(StartNight());
    Step(3 * 60 + 1);  // the night: more than 3 s
    ASSERT_TRUE(Card().Shown());
    ASSERT_TRUE(Shown("Card"));
    const int hour = DayClock::hourCount, minute = DayClock::minuteCount;
    Step(600);  // ten seconds more: nothing of the next day
    EXPECT_EQ(State(), S::DAY_CHANGE);
    EXPECT_EQ(Time::Scale(), 0.0f);
    EXPECT_EQ(DayClock::hourCount, hour);
    EXPECT_EQ(DayClock::minuteCount, minute);
    EXPECT_EQ(Hud().dayClock->calenderDayNum, 0);
    EXPECT_EQ(Card().Shows().morningChange, -5);

    if (way == Way::BUTTON) Card().Dismiss();
    if (way == Way::BACK) Hud().Back();  // Escape, or a phone's back
    EXPECT_FALSE(Shown("Card"));
    EXPECT_EQ(State(), S::DAY_CHANGE);
    Step();
    EXPECT_EQ(State(), S::MORNING_STARTS);
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_EQ(Hud().dayClock->calenderDayNum, 1);
    Step(61);
    EXPECT_EQ(State(), S::READY);
  }
}

TEST_F(DayCardHold, ALoadInTheMiddleOfTheNightEndsTheHoldAndLetsTimeRun) {
  ASSERT_NO_FATAL_FAILURE(StartNight());
  Step(3 * 60 + 1);
  ASSERT_TRUE(Card().Shown());
  Hud().LoadNeeded();
  LoadNamed(
      "house",
      HudScene(
          R"(, { "name": "Card", "active": false, "components": [ { "type": "FillImage" }, { "type": "DayCard" } ] })"));
  Step(3);
  EXPECT_EQ(State(), S::READY);
  EXPECT_EQ(Time::Scale(), 1.0f);
}

TEST_F(ShellTest, HelpOpenedFromThePauseMenuClosesBackToIt) {
  StartReady();
  Hud().PauseGame();
  ASSERT_TRUE(Shown("Hud/Container/Pause"));
  Hud().OpenHelpPanel();
  Step(2);
  EXPECT_EQ(Time::Scale(), 0.0f);
  Hud().Back();  // Escape: the help goes, the paused menu stays
  Step(2);
  EXPECT_FALSE(Shown("Hud/Container/Help"));
  EXPECT_TRUE(Shown("Hud/Container/Pause"));
  EXPECT_EQ(Time::Scale(), 0.0f);
  Hud().OpenHelpPanel();
  Hud().CloseHelpPanel();  // its own button
  EXPECT_EQ(Time::Scale(), 0.0f);
  Hud().Back();  // and the menu resumes
  EXPECT_EQ(Time::Scale(), 1.0f);
  Hud().OpenHelpPanel();  // the first-time help, no pause menu under it
  Hud().CloseHelpPanel();
  EXPECT_EQ(Time::Scale(), 1.0f);
}

}  // namespace
}  // namespace dw::test
