// IrisLines: everything Iris says, in the player's language (assets/strings/, names "iris.*").
// Per-day lists are indexed by the day index, per-item lists by ITEM_TYPE; the others are walked by
// counters that live in each Iris.
#pragma once
#include <string>
#include <vector>

#include "platform/Strings.h"

namespace dw {

struct IrisLines {
  using Lines = std::vector<std::string>;

  static const std::string& getFlowersText() { return Strings::Text("iris.gotFlowers"); }
  static const std::string& flowersVaseText() { return Strings::Text("iris.flowersVase"); }
  static const std::string& trainingText() { return Strings::Text("iris.training"); }
  static const std::string& letsGoText() { return Strings::Text("iris.letsGo"); }
  static const std::string& backyardText() { return Strings::Text("iris.backyardOpen"); }
  static const std::string& neighorbhoodText() { return Strings::Text("iris.neighborhoodOpen"); }

  static const Lines& textResponseCantPlay() { return Strings::List("iris.cantPlay"); }
  // By ITEM_TYPE value.
  static const Lines& anyItemText() { return Strings::List("iris.anyItem"); }
  // Her running commentary on the magazine.
  static const Lines& knifeItemText() { return Strings::List("iris.magazine"); }
  static const Lines& textCorrectItem() { return Strings::List("iris.correctItem"); }
  static const Lines& textCorrectItemAfterWork() { return Strings::List("iris.correctItemAfterWork"); }
  static const Lines& textResponsePlay() { return Strings::List("iris.play"); }
  static const Lines& textMustGoToWork() { return Strings::List("iris.mustGoToWork"); }
  static const Lines& textLateForWork() { return Strings::List("iris.lateForWork"); }
  static const Lines& textGoodbye() { return Strings::List("iris.goodbye"); }
  static const Lines& textHelloBackHome() { return Strings::List("iris.helloBackHome"); }
  static const Lines& textHelloGoodDog() { return Strings::List("iris.helloGoodDog"); }
  static const Lines& textHelloNoDog() { return Strings::List("iris.helloNoDog"); }
  static const Lines& textTimeForBed() { return Strings::List("iris.timeForBed"); }
  static const Lines& textCavePrep() { return Strings::List("iris.cavePrep"); }
  static const Lines& textCaveWait() { return Strings::List("iris.caveWait"); }

  // The counter rules: the next line, then wrap to the first / stay on the last. A list is never
  // empty (the string tables refuse empty lists, and a missing name reads as a list of one).
  static const std::string& NextWrapping(const Lines& table, int& counter) {
    const int n = static_cast<int>(table.size());
    if (counter < 0 || counter >= n) counter = 0;
    const std::string& line = table[static_cast<size_t>(counter)];
    if (++counter >= n) counter = 0;
    return line;
  }
  static const std::string& NextStopping(const Lines& table, int& counter) {
    const int n = static_cast<int>(table.size());
    if (counter < 0 || counter >= n) counter = n - 1;
    const std::string& line = table[static_cast<size_t>(counter)];
    if (++counter >= n) counter = n - 1;
    return line;
  }
  // A per-day or per-item line; none (nullptr) outside the table.
  static const std::string* At(const Lines& table, int index) {
    if (index < 0 || index >= static_cast<int>(table.size())) return nullptr;
    return &table[static_cast<size_t>(index)];
  }
};

}  // namespace dw
