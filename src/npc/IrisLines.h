// IrisLines: everything Iris says, built once for the run. Per-day lists are indexed by the day
// index, per-item lists by ITEM_TYPE; the others are walked by counters that live in each Iris.
#pragma once
#include <array>
#include <string>

namespace dw {

// The members are inline statics, so the files that include this header share one copy, and the
// references and pointers handed out below stay valid while the game runs.
struct IrisLines {
  static inline const std::string getFlowersText = "Wow, they are so beautiful!";
  static inline const std::string flowersVaseText = "Let's put them in the vase.";
  static inline const std::string trainingText = "Alex, let's train!";
  static inline const std::string letsGoText = "Okay Grant, let's go!";
  static inline const std::string backyardText = "You can go to the Backyard now!";
  static inline const std::string neighorbhoodText = "You can go to the Neighborhood now!";

  // Said when the dog brings the wrong thing before she has left for work. NextWrapping walks the
  // list, so repeated tries go through the nine lines and start over.
  static inline const std::array<std::string, 9> textResponseCantPlay = {
      "I can't play right now!", "I'll be late for work!",        "No time!",
      "Where did I leave it...", "Let's do that later.",          "Oh I'm so stressed out!",
      "Work is going horribly.", "I can never get enough sleep.", "I'm too tired to play."};

  // By ITEM_TYPE value.
  static inline const std::array<std::string, 19> anyItemText = {"I'll play with you later, promise.",
                                                                 "I remember when I bought that.",
                                                                 "Now don't lose those Alex.",
                                                                 "Those are getting worn out",
                                                                 "How lovely!",
                                                                 "See if Grant wants that.",
                                                                 "I may need a new sweater this winter.",
                                                                 "GOODNESS! Alex, be careful!",
                                                                 "Yes, let's not slobber on everything.",
                                                                 "I wonder when the new issue comes.",
                                                                 "Look for some flowers for me.",
                                                                 "Now don't go tearing it up.",
                                                                 "Let's train!",
                                                                 "I love these!",
                                                                 "Wonderful!",
                                                                 "Grant is getting bigger...",
                                                                 "Now that's Grant's be careful.",
                                                                 "Grant may like that one.",
                                                                 "I love that one."};

  // Her running commentary on the magazine.
  static inline const std::array<std::string, 9> knifeItemText = {
      "I think I've read that one.",       "I think I've read that one.",      "I think I've read that one.",
      "I think I've read that one.",       "Hmm.. that article is new.",       "'How to Sell Thyme at the Market.'",
      "It's like a 'time is money' joke!", "Except not quite. Disappointing.", "Oh well."};

  // One entry per day index, spoken when the dog hands over that day's worryItem. The text names
  // the object, so an entry has to agree with the item worryList holds for the same day.
  static inline const std::array<std::string, 5> textCorrectItem = {
      "Oh great, you found my shoes!", "Good dog, my sweater!", "Thank you Alex for my necklace!",
      "There are my keys. Good doggie!", "Oh my sweater, there it is!"};

  // The evening counterpart, read with the same day index against worryListAfterWork.
  // CheckWorryThoughtAfterWork shows no thought on day 0, so no bubble leads up to the first
  // entry.
  static inline const std::array<std::string, 5> textCorrectItemAfterWork = {
      "I love this magazine!", "Should I cook or order in?", "I thought we were out of toilet paper.",
      "Let's put that knife away.", "If you're favorite toy!"};

  static inline const std::array<std::string, 5> textResponsePlay = {"Fetch!", "Haha, let's play!", "Such a good boy!",
                                                                     "Good dog!", "pooch smooch!"};

  // DoorTalk speaks these in order and she leaves with the last one, so the table's length also
  // sets how long she waits for Grant.
  static inline const std::array<std::string, 5> textMustGoToWork = {
      "Finally, I'm ready for work.", "Okay Grant, time to leave!", "Grant, I'm waiting, let's go!",
      "We have to go now!", "Come on, out the door!"};

  static inline const std::array<std::string, 5> textLateForWork = {
      "Oh no, I'm late for work!", "Grant, hurry up, we have to go!", "Grant, I'm not kidding, move it!",
      "I am in big, trouble.", "I guess I have to leave anyway."};

  static inline const std::array<std::string, 5> textGoodbye = {"Bye Alex!", "Goodbye Alex!", "We love you!",
                                                                "We'll miss you!", "Bye bye!"};

  // Read by day index, not by a counter. With eight entries, days 5 to 7 still find a greeting
  // here, while the five-entry day tables give nullptr for them.
  static inline const std::array<std::string, 8> textHelloBackHome = {
      "Hello, we're home!",           "I'm so stressed!",         "The Center is in trouble!", "Work was awful!",
      "What a terrible day at work!", "Oh, what a horrible day.", "I'm so glad to be home",    "I nearly quit today!"};

  static inline const std::array<std::string, 4> textHelloGoodDog = {"There he is!", "There's my good dog!",
                                                                     "Such a good boy!", "Alex is a good doggie!"};

  static inline const std::array<std::string, 2> textHelloNoDog = {"I'm so tired.", "Where's the dog?"};

  // CheckForBedtime and the entry into BEDTIME_PREP share one counter, so an evening that goes
  // through both uses two lines.
  static inline const std::array<std::string, 5> textTimeForBed = {
      "Oh I'm sleepy. Time for bed.", "Let's get in bed.", "I'm ready for bed.", "Time to go to sleep.", "Bed time."};

  // GetNextPathNode takes one line per leg of the cave walk; on the fourth leg the wrap brings
  // back the first.
  static inline const std::array<std::string, 3> textCavePrep = {"Grant?", "Grant!", "Where are you?!"};

  // Arrive speaks entry 0 and CaveCountdown the others, two seconds apart. The table's size also
  // decides when the cave level starts: one more line delays it by two seconds.
  static inline const std::array<std::string, 5> textCaveWait = {"Oh no!", "Grant is trapped in the cave!",
                                                                 "We have to rescue him.", "I'll instruct you.",
                                                                 "Remember--we trained for this!"};

  // The counter rules: the next line, then wrap to the first / stay on the last.
  template <size_t N>
  static const std::string& NextWrapping(const std::array<std::string, N>& table, int& counter) {
    // The counter names the line to return now, not the one returned last. A value outside the
    // table starts over at 0, so it cannot index past the end.
    if (counter < 0 || counter >= static_cast<int>(N)) counter = 0;
    const std::string& line = table[static_cast<size_t>(counter)];
    // Wrapped right away so that the stored counter stays in range: with two lines, counter 1
    // returns the second line and is left at 0.
    if (++counter >= static_cast<int>(N)) counter = 0;
    return line;
  }
  template <size_t N>
  static const std::string& NextStopping(const std::array<std::string, N>& table, int& counter) {
    // Unlike in NextWrapping, a counter outside the table, negative ones included, gives the last
    // line instead of the first.
    if (counter < 0 || counter >= static_cast<int>(N)) counter = static_cast<int>(N) - 1;
    const std::string& line = table[static_cast<size_t>(counter)];
    // With nine lines the ninth call returns entry 8 and leaves the counter at 8, so later calls
    // repeat that line.
    if (++counter >= static_cast<int>(N)) counter = static_cast<int>(N) - 1;
    return line;
  }
  // A per-day or per-item line; none (nullptr) outside the table.
  template <size_t N>
  static const std::string* At(const std::array<std::string, N>& table, int index) {
    // The test is made on the signed value, before the cast: -1 turned into size_t would be a huge
    // index.
    if (index < 0 || index >= static_cast<int>(N)) return nullptr;
    return &table[static_cast<size_t>(index)];
  }
};

}  // namespace dw
