#include "shell/DayRecord.h"

#include <algorithm>

namespace dw {

void DayRecord::Begin(int day, int mood) {
  day_ = day;
  startMood_ = mood;
  gifts_.clear();
}

void DayRecord::TakeUp(int day, int mood) {
  if (day != day_) Begin(day, mood);
}

void DayRecord::Brought(WHO who, ITEM_TYPE item, int moodChange, bool welcome) {
  // A dog that bumps into someone again and again with its toy adds to one entry, so the list
  // holds at most one entry per person and kind.
  auto same = [&](const Gift& g) { return g.who == who && g.item == item; };
  auto at = std::find_if(gifts_.begin(), gifts_.end(), same);
  if (at == gifts_.end()) at = gifts_.insert(gifts_.end(), Gift{who, item});
  at->mood += moodChange;
  at->welcomed = at->welcomed || welcome;
}

std::vector<ITEM_TYPE> DayRecord::WelcomedBy(WHO who) {
  std::vector<ITEM_TYPE> out;
  for (const Gift& g : gifts_)
    if (g.who == who && g.welcomed) out.push_back(g.item);
  return out;
}

int DayRecord::MoodFrom(WHO who) {
  int sum = 0;
  for (const Gift& g : gifts_)
    if (g.who == who) sum += g.mood;
  return sum;
}

void DayRecord::ResetStatics() {
  day_ = -1;
  startMood_ = 0;
  gifts_.clear();
}

}  // namespace dw
