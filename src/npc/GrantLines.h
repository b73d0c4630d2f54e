// GrantLines: everything Grant can say, in the player's language (assets/strings/, names
// "grant.*"). He says only the first four tables; the rest are lines written for him that no moment
// of his day uses yet (the door table's length still sets how many counts he waits at the front
// door).
#pragma once
#include <string>
#include <vector>

#include "platform/Strings.h"

namespace dw {

struct GrantLines {
  using Table = std::vector<std::string>;

  // Any item before he has left for the day; next line each time, wrapping.
  static const Table& textResponseCantPlay() { return Strings::List("grant.cantPlay"); }
  // After he is home, by item kind (the knife row is never said: the knife has its own table).
  static const Table& anyItemText() { return Strings::List("grant.anyItem"); }
  // His evening worry item, by day index (Monday to Friday).
  static const Table& textCorrectItemAfterWork() { return Strings::List("grant.correctItemAfterWork"); }
  // The knife after he is home; next line each time, staying on the last.
  static const Table& knifeItemText() { return Strings::List("grant.knife"); }

  // Not said by any moment of his day.
  static const Table& textCorrectItem() { return Strings::List("grant.correctItem"); }
  static const Table& textResponsePlay() { return Strings::List("grant.play"); }
  static const Table& textMustGoToWork() { return Strings::List("grant.mustGoToWork"); }
  static const Table& textMustGoToWorkBad() { return Strings::List("grant.mustGoToWorkLate"); }
  static const Table& textGoodbye() { return Strings::List("grant.goodbye"); }
  static const Table& textHelloBackHome() { return Strings::List("grant.helloBackHome"); }
  static const Table& textHelloGoodDog() { return Strings::List("grant.helloGoodDog"); }
  static const Table& textHelloNoDog() { return Strings::List("grant.helloNoDog"); }
  static const Table& textTimeForBed() { return Strings::List("grant.timeForBed"); }
};

}  // namespace dw
