// WeekTexts: the texts made up in code that tell the player how the week goes, built once for the
// run: the day's end card (its title, tomorrow's morning and the family's line for the night, by
// day and by how the day went) and the day under the main menu's "Continue". The card's fixed
// headings are written with the HUD, as the other panels' are. Per-day tables are indexed by the
// day index (0 Monday .. 5 Saturday); a day past a table's end takes its last entry.
#pragma once
#include <algorithm>
#include <array>
#include <string>

#include "platform/Enum.h"

namespace dw {

struct WeekTexts {
  static inline const std::array<std::string, 6> dayNames = {"Monday",   "Tuesday", "Wednesday",
                                                             "Thursday", "Friday",  "Saturday"};

  // ---- the day's end card ----
  static inline const std::string cardTitleAfterDay = " is done";  // after the day's name
  static inline const std::string cardFallAfterDay = " morning";   // after the next day's name
  static inline const std::string cardNoFall = "no change";

  // How the day went, by the mood it ended with against the mood it began with.
  DW_NESTED_ENUM(Went, int, GOOD = 0, FINE = 1, HARD = 2);
  static constexpr int goodDayRise = 10;  // a day that raised the mood this much went well

  DW_NESTED_ENUM(Speaker, int, IRIS = 0, GRANT = 1);
  struct FamilyLine {
    Speaker speaker;
    std::string text;
  };
  // By day index, then by Went (good, fine, hard). Grant calls Iris "Auntie".
  static inline const std::array<std::array<FamilyLine, 3>, 6> familyLines = {{
      {{{Speaker::IRIS, "What a start to the week. Good dog, Alex!"},
        {Speaker::GRANT, "Monday's done! Can we play more tomorrow, Alex?"},
        {Speaker::IRIS, "A long Monday. We'll do better together tomorrow."}}},
      {{{Speaker::GRANT, "Best Tuesday ever! You're the best dog, Alex."},
        {Speaker::IRIS, "Thank you for your help today, sweetie."},
        {Speaker::GRANT, "Auntie was grumpy today. Cuddle tomorrow, Alex?"}}},
      {{{Speaker::IRIS, "Half the week done, and the house feels happy."},
        {Speaker::GRANT, "Wednesday was okay. Night night, Alex."},
        {Speaker::IRIS, "A rough Wednesday. Tomorrow is a fresh start."}}},
      {{{Speaker::GRANT, "Auntie laughed at dinner! That was you, Alex."},
        {Speaker::IRIS, "One more day to go. Sleep well, Alex."},
        {Speaker::GRANT, "Everyone's so tired. Stay close tomorrow, Alex?"}}},
      {{{Speaker::IRIS, "The whole week, and you were wonderful."},
        {Speaker::GRANT, "It's the weekend! Well, almost..."},
        {Speaker::IRIS, "What a week. Let's all rest now."}}},
      {{{Speaker::GRANT, "No school tomorrow! Let's play all day, Alex."},
        {Speaker::IRIS, "A slow day. That's what weekends are for."},
        {Speaker::IRIS, "Let's all rest now. Good night, Alex."}}},
  }};

  // ---- the main menu ----
  // Under the play button's "Continue" when a week is under way: the day it goes on with.
  static inline const std::string continueDayAfterName = " morning";  // "Wednesday morning"

  // The entry of a per-day table for a day index, the last one past its end, the first below it.
  template <class T, size_t N>
  static const T& ForDay(const std::array<T, N>& table, int day) {
    if (day < 0) return table[0];
    return table[std::min(static_cast<size_t>(day), N - 1)];
  }
};

}  // namespace dw
