/*
 * Settles a group's trick list as it starts and scores its play. GoodPercent sets the answers
 * counted since Reset against the list's length.
 */
#include "tricks/TrickGroup.h"

#include "platform/Random.h"
#include "platform/TypeBuilder.h"
#include "shell/HudGroupObj.h"
#include "time/DayClock.h"

namespace dw {

void TrickGroup::Describe(TypeBuilder<TrickGroup>& t) {
  t.Field("trickList", &TrickGroup::trickList)
      .Field("trickTimeWait", &TrickGroup::trickTimeWait)
      .Field("randomize", &TrickGroup::randomize)
      .Field("canRandomize", &TrickGroup::canRandomize);
}

void TrickGroup::Started() {
  auto& hud = HudGroupObj::staticThis;
  if (hud && canRandomize && hud->dayClock && hud->dayClock->calenderDayNum >= firstRandomDay) randomize = true;
  if (!randomize) return;
  // The authored tricks go first, so the group ends with exactly randomListLength entries.
  trickList.clear();
  for (int i = 0; i < randomListLength; ++i)
    trickList.push_back(static_cast<TRICKS>(Random::Range(0, TrickGame::trickCount)));
}

float TrickGroup::GoodPercent() const {
  if (trickList.empty()) return 0;
  // Whole-number division would turn 2 of 5 into 0 instead of 0.4.
  return static_cast<float>(goodCount) / static_cast<float>(trickList.size());
}

}  // namespace dw
