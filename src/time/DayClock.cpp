/*
 * Advances the class-wide hour and minute in steps and keeps the text, clock hands, calendar and
 * tint in line with them. FrameUpdate gathers scaled seconds; a completed step redraws the time,
 * redraws the tint when the hour rolls over, and then picks the speed of the next step.
 * SetNextDay, GameReset and ForceDay store the new day and time before drawing, because the
 * drawing methods read the stored values and take no arguments.
 */
#include "time/DayClock.h"

#include <cstdio>

#include "npc/GrantNPC.h"
#include "npc/IrisNPC.h"
#include "persistence/SaveSystem.h"
#include "platform/Sprite.h"
#include "platform/Strings.h"
#include "platform/Time.h"
#include "platform/TypeBuilder.h"
#include "platform/Ui.h"
#include "platform/World.h"
#include "shell/HudGroupObj.h"
#include "shell/SceneNames.h"
#include "time/CalendarWall.h"
#include "time/ClockReal.h"
#include "time/EmotionHUDObj.h"
#include "time/TimeDayOverlay.h"

namespace dw {

namespace {

template <class T>
void Show(const Ref<T>& r, bool on) {
  if (r) r->Object().SetActive(on);
}

// An index read from a save file or a scene may be anything; out-of-range entries are skipped.
template <class V>
bool Has(const V& v, int i) {
  return i >= 0 && static_cast<size_t>(i) < v.size();
}

HudGroupObj* Controller() {
  auto& c = HudGroupObj::staticThis;
  return c ? c.Get() : nullptr;
}

}  // namespace

// The class-wide hour, minute and speeds are not registered here; ResetStatics restores those. The
// pair for calenderDayNum ends at lastDay + 1 because Saturday has index 5.
void DayClock::Describe(TypeBuilder<DayClock>& t) {
  t.Field("timeText", &DayClock::timeText)
      .Field("dayText", &DayClock::dayText)
      .Field("dayList", &DayClock::dayList)
      .Field("nightChangeOverlay", &DayClock::nightChangeOverlay)
      .Field("morningChangeOverlay", &DayClock::morningChangeOverlay)
      .Field("dayOverlayList", &DayClock::dayOverlayList)
      .Field("hourChangeOverlay", &DayClock::hourChangeOverlay, {0, 24})
      .Field("nightTimeMusicHour", &DayClock::nightTimeMusicHour, {0, 24})
      .Field("calenderDayNum", &DayClock::calenderDayNum, {0, lastDay + 1})
      .Field("calendarDayNames", &DayClock::calendarDayNames)
      .Field("emotionReduceDayStart", &DayClock::emotionReduceDayStart, {-100, 100})
      .Field("minuteIncrement", &DayClock::minuteIncrement, {1, 60})
      .Field("minuteTimeMax", &DayClock::minuteTimeMax, {0.001, 3600})
      .Field("clockHUD", &DayClock::clockHUD)
      .Op("SetPaused", &DayClock::SetPaused)
      .Op("RegularTimeSet", &DayClock::RegularTimeSet)
      .Op("DogSleepingTimeSet", &DayClock::DogSleepingTimeSet)
      .Op("DaySpeedupCheck", &DayClock::DaySpeedupCheck)
      .Op("GameReset", &DayClock::GameReset)
      .Op("SetNextDay", &DayClock::SetNextDay)
      .Op("ForceDay", &DayClock::ForceDay)
      .Op("SetAfterTraining", &DayClock::SetAfterTraining)
      .Op("SetDayChangeOverlay", &DayClock::SetDayChangeOverlay)
      .Op("FinishLoadData", &DayClock::FinishLoadData);
}

// Repeats the initial values from the header, so a change there has to be made here too.
// minuteTimeMax belongs to the object and is left alone.
void DayClock::ResetStatics() {
  hourCount = 6;
  minuteCount = 0;
  minuteTimer = 0;
  minuteTimeMaxReg = 0.3f;
  minuteTimeMaxBed = 0.01f;
  nightMorningChangeTimeMax = 3.0f;
}

// ---- schedule predicates --------------------------------------------------------------------

bool DayClock::NPC_ComingHome() { return hourCount == 17 && minuteCount < 30; }
// True for the single step that lands on 17:30. Five-minute steps from the full hour hit it; steps
// of 7 would go from 17:28 to 17:35 and miss it.
bool DayClock::NPC_BackHomeFromWork() { return hourCount == 17 && minuteCount == 30; }
// Unlike the exact test above, this stays true from 17:30 until the hour wraps after 23.
bool DayClock::NPC_BackHomeFromWorkLoadCheck() { return (hourCount == 17 && minuteCount >= 30) || hourCount >= 18; }
bool DayClock::TriggerCutscene2Time() { return hourCount >= 18; }
bool DayClock::NPC_WakeUpTimeIris() {
  return (hourCount == 6 && minuteCount >= 30) || (hourCount >= 7 && hourCount <= 11);
}
bool DayClock::NPC_WakeUpTimeGrant() { return (hourCount == 6 && minuteCount >= 45) || hourCount >= 7; }
// Also the second half of every later hour: the worry may come up again whenever she is home.
bool DayClock::NPC_WorriedTimeIris() { return hourCount == 8 || (hourCount >= 7 && minuteCount >= 30); }
bool DayClock::NPC_WorriedTimeIrisAfterWork() { return hourCount >= 18; }
// The minute test applies to each hour from 19 on: true from 19:30 to 20:59, false at 21:10, true
// again at 21:30.
bool DayClock::NPC_WorriedTimeGrantAfterWork() { return hourCount == 20 || (hourCount >= 19 && minuteCount >= 30); }
bool DayClock::NPC_LateMustLeaveTimeIris() { return (hourCount == 8 && minuteCount >= 30) || hourCount >= 9; }
bool DayClock::NPC_LateForceLeaveTimeIris() { return hourCount == 10 || hourCount == 11; }
bool DayClock::NPC_GoneToWorkSpeedUp() { return hourCount >= 10 && hourCount <= 17; }
bool DayClock::NighttimeSounds() { return hourCount >= 21; }
bool DayClock::NPC_TimeForTraining() { return hourCount >= 18 && minuteCount < 30; }
bool DayClock::NPC_TimeForBedIris() { return hourCount >= 21; }
bool DayClock::NPC_MustSleepIris() { return hourCount >= 22; }
// With five-minute steps this turns true at 23:45, one step before DayIsOverForceChange does at
// 23:50.
bool DayClock::DayIsOverForceLoadHome() { return hourCount >= 23 && minuteCount >= 45; }
bool DayClock::DayIsOverForceChange() { return hourCount >= 23 && minuteCount >= 50; }

// ---- frame work -----------------------------------------------------------------------------

void DayClock::Started() {
  pausedTime = false;
  // The regular speed is captured from the object's own value, so this has to run before anything
  // switches minuteTimeMax to bed speed; otherwise RegularTimeSet would restore the fast value.
  minuteTimeMaxReg = minuteTimeMax;
  RedrawWithoutDayChange();
}

void DayClock::FrameUpdate() {
  // Pausing also holds the fade of the night picture and the Friday evening check below, not just
  // the time.
  if (pausedTime) return;

  minuteTimer += Time::Delta();
  if (minuteTimer >= minuteTimeMax) {
    // A long frame still takes one step: the remainder is dropped, not carried.
    minuteTimer = 0;
    minuteCount += minuteIncrement;
    if (minuteCount >= 60) {
      minuteCount = 0;
      hourCount += 1;
      if (hourCount > 23) hourCount = 3;
      // The tint bounds are whole hours, so a step within the hour needs no new tint.
      SetDayOverlay();
    }
    SetTimeText();
    SetClockHud();
    DaySpeedupCheck();
    // Hour 17 still counts as work time in DaySpeedupCheck, but SleepCondition no longer holds for
    // an Iris at work, so that call would leave bed speed running. This line slows the clock for
    // her way home.
    if (NPC_ComingHome()) RegularTimeSet();
  }

  if (nightChangeOverlay && nightChangeOverlay->Object().ActiveSelf()) {
    nightMorningChangeTime += Time::Delta();
    // The picture's alpha falls in a straight line: with 3 seconds in all, it is 0.5 after 1.5
    // seconds.
    if (nightMorningChangeTime < nightMorningChangeTimeMax) {
      if (auto sprite = nightChangeOverlay->Object().Get<Sprite>())
        sprite->color.a = 1.0f - nightMorningChangeTime / nightMorningChangeTimeMax;
    }
  }

  // Friday evening: the story scene starts as soon as the dog is in the house or the neighbourhood.
  HudGroupObj* hud = Controller();
  if (hud && hud->dayClock.IsSet() && hud->dayClock->calenderDayNum == lastDay && TriggerCutscene2Time() &&
      World::Exists()) {
    const std::string& scene = World::Current().ActiveSceneName();
    if (scene == SceneNames::neighborhood || scene == SceneNames::house) {
      hud->StopMusic();
      SaveSystem::SaveDataOnLeaving();
      World::Current().RequestLoad(SceneNames::cutsceneFridayEvening);
    }
  }
}

// ---- speeds ---------------------------------------------------------------------------------

void DayClock::SetPaused(bool value) { pausedTime = value; }

void DayClock::RegularTimeSet() { minuteTimeMax = minuteTimeMaxReg; }

// The night picture alone is enough, whatever Iris is doing. Being away at work counts except from
// 17:00 through 17:30, when the clock must run slowly enough for her return to be seen.
bool DayClock::SleepCondition() const {
  if (nightChangeOverlay && nightChangeOverlay->Object().ActiveSelf()) return true;
  // No presence test on purpose: in a scene without Iris (the neighbourhood) the clock follows
  // the state the last Iris had when her scene unloaded, so work hours still run fast.
  const auto& iris = IrisNPC::staticThis;
  if (!iris.IsSet()) return false;
  using S = IrisNPC::STATES;
  S s = iris->currentState;
  if (s == S::SLEEPING || s == S::BEDTIME_SLEEPING) return true;
  return s == S::GONE_TO_WORK && !NPC_ComingHome() && !NPC_BackHomeFromWork();
}

void DayClock::DogSleepingTimeSet() {
  if (SleepCondition()) minuteTimeMax = minuteTimeMaxBed;
}

// Has three outcomes: outside hours 10 to 17 the speed returns to regular, inside them it becomes
// bed speed if SleepCondition holds, and otherwise it stays as it was. Bed speed asked for at
// night therefore lasts only until the next step unless it is asked for again.
void DayClock::DaySpeedupCheck() {
  if (!NPC_GoneToWorkSpeedUp())
    RegularTimeSet();
  else if (SleepCondition())
    minuteTimeMax = minuteTimeMaxBed;
}

// ---- day transitions ------------------------------------------------------------------------

void DayClock::ResetDay() {
  SetCalendarDay();
  hourCount = 6;
  minuteCount = 0;
  SetTimeText();
  SetClockHud();
  SetDayOverlay();
}

void DayClock::GameReset() {
  IrisNPC::StartNewDayProgress();
  GrantNPC::StartNewDayProgress();
  calenderDayNum = 0;
  ResetDay();
}

void DayClock::SetNextDay() {
  // Also when Iris is not in the active scene: the day she settled is over wherever she is.
  IrisNPC::StartNewDayProgress();
  GrantNPC::StartNewDayProgress();
  // The index moves first because the mood table is read by the new day: going from Monday (0) to
  // Tuesday (1) adds -5.
  calenderDayNum = NextDayIndex();
  if (HudGroupObj* hud = Controller(); hud && hud->emotionObj && Has(emotionReduceDayStart, calenderDayNum))
    hud->emotionObj->AddEmotion(emotionReduceDayStart[static_cast<size_t>(calenderDayNum)]);
  ResetDay();
}

int DayClock::NextDayIndex() const {
  // Saturday is as far as the week goes; a day index from a bad save lands there too.
  const int names = static_cast<int>(calendarDayNames.size());
  // With six names, Friday 4 gives 5, and Saturday 5 gives 6, which is cut back to 5. An empty
  // name list gives -1, which the last test lifts to 0.
  int next = calenderDayNum + 1;
  if (next >= names) next = names - 1;
  if (next < 0) next = 0;
  return next;
}

// Gives the table's amount, or 0 where the table has no entry. The meter clamps its level to
// 0..100, so the change really made can be smaller.
int DayClock::NextMorningChange() const {
  const int next = NextDayIndex();
  return Has(emotionReduceDayStart, next) ? emotionReduceDayStart[static_cast<size_t>(next)] : 0;
}

void DayClock::ForceDay(int dayIndex) {
  IrisNPC::StartNewDayProgress();
  GrantNPC::StartNewDayProgress();
  hourCount = 6;
  minuteCount = 0;
  // The index is stored without a range check; the drawing methods skip an index that has no
  // entry.
  calenderDayNum = dayIndex;
  RedrawWithoutDayChange();
}

void DayClock::SetAfterTraining() {
  // One minute past the hour: the following steps read 20:06 .. 20:56, then the hour rolls to 21:00.
  hourCount = 20;
  minuteCount = 1;
  RedrawWithoutDayChange();
}

void DayClock::SetDayChangeOverlay(bool turnOn) {
  Show(nightChangeOverlay, turnOn);
  Show(morningChangeOverlay, turnOn);
  if (turnOn) {
    // The pictures are switched on above before the speed is chosen, because SleepCondition looks
    // for the active night picture. The timer restarts so that the fade runs its full length.
    nightMorningChangeTime = 0;
    DogSleepingTimeSet();
  } else {
    RegularTimeSet();
  }
}

void DayClock::FinishLoadData() {
  SetCalendarDay();
  SetDayOverlay();
}

void DayClock::ConnectWallCalendar(CalendarWall& wallC) {
  SceneObject& wall = wallC.Object();
  // Drops the pages of a previously connected wall. A missing child keeps its empty slot, so that
  // later pages still match their day index.
  dayListSprite.assign(wall.ChildCount(), Ref<Sprite>());
  for (size_t i = 0; i < wall.ChildCount(); ++i) {
    Ref<SceneObject> page = wall.Child(i);
    if (!page) continue;
    dayListSprite[i] = page->Get<Sprite>();
    page->SetActive(false);
  }
  SetCalendarDay();
}

// ---- drawing --------------------------------------------------------------------------------

void DayClock::RedrawWithoutDayChange() {
  SetClockHud();
  SetTimeText();
  SetCalendarDay();
  SetDayOverlay();
  Show(nightChangeOverlay, false);
  Show(morningChangeOverlay, false);
}

void DayClock::SetClockHud() {
  if (clockHUD) clockHUD->SetClockByTime(hourCount, minuteCount);
}

void DayClock::SetTimeText() {
  if (!timeText) return;
  // The clock reads as the player's language reads one: "{h12}" for a twelve-hour face, "{h24}"
  // for a day of 24 hours, "{mm}" the minutes in two digits.
  int h12 = hourCount <= 12 ? hourCount : hourCount - 12;
  char mm[8];
  std::snprintf(mm, sizeof mm, "%02d", minuteCount);
  std::string pattern = Strings::Text("clock.time");
  // Replaces the first occurrence of a field and ignores a field the pattern lacks. At 17:05 the
  // pattern "{h12}:{mm}" becomes "5:05".
  auto put = [&pattern](std::string_view field, const std::string& value) {
    if (size_t at = pattern.find(field); at != std::string::npos) pattern.replace(at, field.size(), value);
  };
  put("{h12}", std::to_string(h12));
  put("{h24}", std::to_string(hourCount));
  put("{mm}", mm);
  timeText->text = pattern;
}

void DayClock::SetCalendarDay() {
  // The day's name in the player's language; the scene's own names where the language has none.
  if (dayText && Has(calendarDayNames, calenderDayNum)) {
    const auto& shown = Strings::List("clock.days");
    dayText->text = Has(shown, calenderDayNum) ? shown[static_cast<size_t>(calenderDayNum)]
                                               : calendarDayNames[static_cast<size_t>(calenderDayNum)];
  }
  const bool wall = !dayListSprite.empty();
  // Everything is hidden before today's picture and page are shown, so an index without an entry
  // leaves none of these showing.
  for (size_t i = 0; i < dayList.size(); ++i) {
    Show(dayList[i], false);
    if (wall && i < dayListSprite.size()) Show(dayListSprite[i], false);
  }
  if (Has(dayList, calenderDayNum)) Show(dayList[static_cast<size_t>(calenderDayNum)], true);
  if (wall && Has(dayListSprite, calenderDayNum)) Show(dayListSprite[static_cast<size_t>(calenderDayNum)], true);
}

void DayClock::SetDayOverlay() {
  for (auto& o : dayOverlayList) Show(o, false);
  // Each period runs from its bound up to but not including the next, so five bounds make four
  // periods. Hour 17 lies in 15..20 and shows overlay 2; hours 3 and 4 lie before the first bound
  // and show none.
  for (size_t i = 0; i + 1 < hourChangeOverlay.size(); ++i) {
    if (i < dayOverlayList.size() && dayOverlayList[i] && hourChangeOverlay[i] <= hourCount &&
        hourCount < hourChangeOverlay[i + 1])
      Show(dayOverlayList[i], true);
  }
  // True for one whole hour. Any redraw within it, such as the one from SetAfterTraining at 20:01,
  // asks for the music again.
  if (nightTimeMusicHour <= hourCount && hourCount < nightTimeMusicHour + 1) {
    if (HudGroupObj* hud = Controller()) {
      hud->PlayMusic(HudGroupObj::MUSIC_TYPE::NIGHT_TIME);
      hud->UpdateAmbientSounds();
    }
  }
}

}  // namespace dw
