// WeekTexts: the texts made up in code that tell the player how the week goes, in the player's
// language (assets/strings/, names "week.*" and "dayCard.*"): the day's end card (its title, the
// next morning and the family's line for the night, by day and by how the day went) and the
// morning under the main menu's "Continue". The card's fixed headings name their texts in the HUD
// template. Per-day texts take the day index (0 Monday .. 5 Saturday); a day past the week's end
// takes Saturday's, one below it Monday's.
#pragma once
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/Enum.h"
#include "platform/Strings.h"

namespace dw {

struct WeekTexts {
  static constexpr int lastDayIndex = 5;  // Saturday
  static int ClampDay(int day) { return std::clamp(day, 0, lastDayIndex); }

  // "Wednesday"
  static std::string DayName(int day) {
    const auto& names = Strings::List("week.days");
    const auto i = static_cast<size_t>(ClampDay(day));
    return i < names.size() ? names[i] : std::string();
  }
  // "Wednesday morning": a label of its own, so it starts with a capital even where the day's name
  // is written small ("mercredi matin" reads "Mercredi matin"; the names start with a plain letter).
  static std::string Morning(int day) {
    std::string s = Strings::Format("week.morning", {DayName(day)});
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
  }
  // "Monday is done"
  static std::string CardTitle(int day) { return Strings::Format("dayCard.title", {DayName(day)}); }
  static const std::string& NoChange() { return Strings::Text("dayCard.noChange"); }
  // A family line as the card shows it, in the language's own quotation marks.
  static std::string Quoted(const std::string& line) { return Strings::Format("dayCard.quote", {line}); }

  // How the day went, by the mood it ended with against the mood it began with.
  DW_NESTED_ENUM(Went, int, GOOD = 0, FINE = 1, HARD = 2);
  static constexpr int goodDayRise = 10;  // a day that raised the mood this much went well

  DW_NESTED_ENUM(Speaker, int, IRIS = 0, GRANT = 1);
  struct FamilyLine {
    Speaker speaker = Speaker::IRIS;
    std::string text;
  };
  // The family's line for the night of `day`, as it went. Grant calls Iris "Auntie", so who says a
  // line is part of it: by day, then by Went (good, fine, hard).
  static FamilyLine Family(int day, Went went) {
    using S = Speaker;
    static constexpr std::array<std::array<S, 3>, lastDayIndex + 1> speakers = {{{S::IRIS, S::GRANT, S::IRIS},
                                                                                 {S::GRANT, S::IRIS, S::GRANT},
                                                                                 {S::IRIS, S::GRANT, S::IRIS},
                                                                                 {S::GRANT, S::IRIS, S::GRANT},
                                                                                 {S::IRIS, S::GRANT, S::IRIS},
                                                                                 {S::GRANT, S::IRIS, S::IRIS}}};
    const int d = ClampDay(day);
    const auto w = static_cast<size_t>(went);
    const std::vector<std::string>& lines = FamilyLines(d);
    return {speakers[static_cast<size_t>(d)][w], w < lines.size() ? lines[w] : std::string()};
  }

 private:
  static const std::vector<std::string>& FamilyLines(int day) {
    switch (day) {
      case 0: return Strings::List("dayCard.monday");
      case 1: return Strings::List("dayCard.tuesday");
      case 2: return Strings::List("dayCard.wednesday");
      case 3: return Strings::List("dayCard.thursday");
      case 4: return Strings::List("dayCard.friday");
      default: return Strings::List("dayCard.saturday");
    }
  }
};

}  // namespace dw
