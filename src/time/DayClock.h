// DayClock: the game clock and calendar, a HUD element of the controller (reached as
// HudGroupObj::staticThis->dayClock).
//
// Time moves in steps of minuteIncrement game minutes, one step whenever minuteTimer (scaled
// seconds) reaches minuteTimeMax. The time of day is class-wide so it survives scene loads and is
// the same for every reader within a frame; only the day index belongs to the clock object (and
// to the save files). The schedule predicates are plain reads of the class-wide hour and minute.
#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Ref.h"

namespace dw {

class TextLabel;
class FillImage;
class Sprite;
class TimeDayOverlay;
class ClockReal;
class CalendarWall;

class DayClock : public Behaviour {
 public:
  // ---- set with the HUD ------------------------------------------------------------------
  Ref<TextLabel> timeText;                   // "6:00", 12-hour, no AM/PM
  Ref<TextLabel> dayText;                    // "Mon" .. "Sat"
  std::vector<Ref<FillImage>> dayList;       // HUD calendar pictures by day index; only today's shown
  std::vector<Ref<Sprite>> dayListSprite;    // pages of the connected wall calendar (none until one connects)
  Ref<TimeDayOverlay> nightChangeOverlay;    // shown during the day change; its sprite fades out
  Ref<TimeDayOverlay> morningChangeOverlay;  // revealed underneath as the night picture fades
  float nightMorningChangeTime = 0;          // seconds the night picture has been fading
  static inline float nightMorningChangeTimeMax = 3.0f;
  std::vector<Ref<TimeDayOverlay>> dayOverlayList;        // the four time-of-day tints
  std::vector<int> hourChangeOverlay{5, 10, 15, 20, 24};  // hour bounds of the tint periods
  int nightTimeMusicHour = 20;                            // the hour during which night music is asked for

  // ---- time and calendar -------------------------------------------------------------------
  // 24-hour clock; the hour after 23 is 3 (the day change resets to 6:00 long before that matters).
  static inline int hourCount = 6;
  static inline int minuteCount = 0;
  int calenderDayNum = 0;  // 0 Monday .. 4 Friday, 5 Saturday (only after Friday's day change)
  static constexpr int lastDay = 4;
  std::vector<std::string> calendarDayNames{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  // Mood change when a day starts, by the new day index.
  std::vector<int> emotionReduceDayStart{0, -5, -10, -25, -35, -35, -35, -35};

  // ---- speed -------------------------------------------------------------------------------
  int minuteIncrement = 5;                       // game minutes per step
  static inline float minuteTimer = 0;           // seconds since the last step
  float minuteTimeMax = 1.0f;                    // current seconds per step
  static inline float minuteTimeMaxReg = 0.3f;   // regular speed; taken from minuteTimeMax at start
  static inline float minuteTimeMaxBed = 0.01f;  // bed speed: in practice one step per frame
  bool pausedTime = false;                       // while true the clock does nothing

  Ref<ClockReal> clockHUD;  // the HUD analogue clock

  static void Describe(TypeBuilder<DayClock>& t);
  static void ResetStatics();

  void Started() override;
  void FrameUpdate() override;

  void SetPaused(bool value);
  void RegularTimeSet();
  // Bed speed, but only while the sleep condition holds.
  void DogSleepingTimeSet();
  // After every step: regular speed outside work hours, bed speed while Iris is away at work.
  void DaySpeedupCheck();
  // Calendar day 0, time 6:00, redrawn.
  void GameReset();
  // The next day (never past Saturday) with its mood penalty, at 6:00.
  void SetNextDay();
  // The day SetNextDay moves to and the mood change it brings, told before it happens.
  int NextDayIndex() const;
  int NextMorningChange() const;
  // That day at 6:00, without a mood change. Callers pass 0..4.
  void ForceDay(int dayIndex);
  // 20:01: the evening after the trick training.
  void SetAfterTraining();
  void SetDayChangeOverlay(bool turnOn);
  // Redraws calendar and tint after a save file set calenderDayNum.
  void FinishLoadData();
  // Takes the calendar's children as the day pages and shows today's.
  void ConnectWallCalendar(CalendarWall& wallC);

  // True while the clock may run at bed speed: the night picture is up, or the most recent Iris
  // sleeps or is away at work (and not about to come home).
  bool SleepCondition() const;

  // ---- schedule predicates (read only the class-wide hour and minute) -----------------------
  static bool NPC_ComingHome();
  static bool NPC_BackHomeFromWork();
  static bool NPC_BackHomeFromWorkLoadCheck();
  static bool TriggerCutscene2Time();
  static bool NPC_WakeUpTimeIris();
  static bool NPC_WakeUpTimeGrant();
  static bool NPC_WorriedTimeIris();
  static bool NPC_WorriedTimeIrisAfterWork();
  static bool NPC_WorriedTimeGrantAfterWork();
  static bool NPC_LateMustLeaveTimeIris();
  static bool NPC_LateForceLeaveTimeIris();
  static bool NPC_GoneToWorkSpeedUp();
  static bool NighttimeSounds();
  static bool NPC_TimeForTraining();
  static bool NPC_TimeForBedIris();
  static bool NPC_MustSleepIris();
  static bool DayIsOverForceLoadHome();
  static bool DayIsOverForceChange();

 private:
  void ResetDay();
  void SetCalendarDay();
  void SetDayOverlay();
  void SetTimeText();
  void SetClockHud();
  // Every display for the current time and day, day-change pictures hidden.
  void RedrawWithoutDayChange();
};

}  // namespace dw
