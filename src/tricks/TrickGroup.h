// TrickGroup: one group of tricks the trainer's hand shows in a row, with how long each is shown
// and how many the player got right this time. From the second day of the week on a group may
// trade its authored list for five random tricks, so the training does not become a memory game.
#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "tricks/TrickGame.h"

namespace dw {

class TrickGroup : public Behaviour {
 public:
  using TRICKS = TrickGame::TRICKS;
  static constexpr int randomListLength = 5;
  static constexpr int firstRandomDay = 1;  // Tuesday

  std::vector<TRICKS> trickList;  // shown in list order
  float trickTimeWait = 3.0f;     // seconds each trick is shown
  bool randomize = false;         // draw a new list when the group starts
  bool canRandomize = true;       // let the day rule switch randomize on
  int goodCount = 0;              // right answers in the current play of the group

  static void Describe(TypeBuilder<TrickGroup>& t);
  void Started() override;

  void Reset() { goodCount = 0; }
  void GoodOne() { goodCount += 1; }
  // Share of the group's tricks answered right (0 for a group without tricks).
  float GoodPercent() const;
};

}  // namespace dw
