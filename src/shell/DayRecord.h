// DayRecord: what the household was brought today, for the day's end card. Each thing the dog
// brought to Iris or Grant is kept with the mood change it made, and the day keeps the mood it
// began with. Class-wide, so it lasts through the scene changes of a day; it begins afresh with
// each morning, with another day restored from a save, and with a progress reset.
#pragma once
#include <vector>

#include "dog/ItemType.h"
#include "platform/Enum.h"

namespace dw {

class DayRecord {
 public:
  DW_NESTED_ENUM(WHO, int, IRIS = 0, GRANT = 1);
  // One entry per person and kind of thing, however often it was brought.
  struct Gift {
    WHO who;
    ITEM_TYPE item;
    int mood = 0;           // what bringing it moved the meter by, after the meter's clamp
    bool welcomed = false;  // they were glad of it at least once
  };

  // The day `day` starts (or is taken up) with the mood `mood`; nothing brought yet.
  static void Begin(int day, int mood);
  // Starts the day only when the record holds another one: a continue of the same day keeps what
  // was brought before it.
  static void TakeUp(int day, int mood);
  // `welcome`: they were glad of it (even when the meter was already full and did not move).
  static void Brought(WHO who, ITEM_TYPE item, int moodChange, bool welcome);

  static int Day() { return day_; }
  static int StartMood() { return startMood_; }
  static const std::vector<Gift>& Gifts() { return gifts_; }  // in the order first brought
  // The things `who` was glad of today, in the order first brought, and
  // what everything brought to them moved the mood by.
  static std::vector<ITEM_TYPE> WelcomedBy(WHO who);
  static int MoodFrom(WHO who);

  static void ResetStatics();

 private:
  static inline int day_ = -1;
  static inline int startMood_ = 0;
  static inline std::vector<Gift> gifts_;
};

}  // namespace dw
