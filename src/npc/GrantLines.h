// GrantLines: everything Grant can say, built once. He says only the first four tables; the rest
// are lines written for him that no moment of his day uses yet (the door table's length still
// sets how many counts he waits at the front door).
#pragma once
#include <string>
#include <vector>

namespace dw {

struct GrantLines {
  using Table = std::vector<std::string>;

  // Any item before he has left for the day; next line each time, wrapping.
  static inline const Table textResponseCantPlay{"We have to get ready!", "I can't play with you before school.",
                                                 "Auntie said get ready.", "I'll play later.", "We have to go soon."};
  // After he is home, by item kind (the knife row is never said: the knife has its own table).
  static inline const Table anyItemText{"Ew, it's all slobbery.",
                                        "I don't need that silly.",
                                        "Those are for adults.",
                                        "I've already got shoes on!",
                                        "Pretty!",
                                        "My duckie! I love him!",
                                        "Clothes are kind of boring.",
                                        "Be careful!",
                                        "Auntie says I can't cook yet.",
                                        "That's special for Auntie.",
                                        "For flowers!",
                                        "That's for your tushy.",
                                        "Take it to Auntie to train!",
                                        "Wonderful!",
                                        "Smells nice.",
                                        "I've already got a shirt on.",
                                        "My lucky umbrella!",
                                        "Pretty pictures!",
                                        "Sparkly!"};
  // His evening worry item, by day index (Monday to Friday).
  static inline const Table textCorrectItemAfterWork{"I'm going to squish him!", "Yay! I'm going to squish him!",
                                                     "This makes me feel like an adult.",
                                                     "I love reading! Can you read yet?", "Yellow is my favorite."};
  // The knife after he is home; next line each time, staying on the last.
  static inline const Table knifeItemText{"Be careful!",
                                          "Be careful!",
                                          "Be careful!",
                                          "Be careful!",
                                          "That's dangerous.",
                                          "Watch out!",
                                          "Don't poke me with that!",
                                          "Auntie, Alex is poking me!",
                                          "Stop poking me!",
                                          "Let's play with something else."};

  // Not said by any moment of his day.
  static inline const Table textCorrectItem{"Oh great, you found my shoes!", "Good dog, my sweater!",
                                            "Thank you Alex for my shoes!", "There are my keys. Good doggie!",
                                            "Oh my sweater, there it is!"};
  static inline const Table textResponsePlay{"Fetch!", "Haha, let's play!", "Such a good boy!", "Good dog!",
                                             "pooch smooch!"};
  static inline const Table textMustGoToWork{"Time to go!", "Coming...", "I'm ready!", "Let's go.", "Okay!"};
  static inline const Table textMustGoToWorkBad{"Are we late?", "Better go.", "Let's go!"};
  static inline const Table textGoodbye{"Bye Alex!", "Goodbye Alex!", "We love you!", "We'll miss you!", "Bye bye!"};
  static inline const Table textHelloBackHome{"Hello, we're home!", "We're back!"};
  static inline const Table textHelloGoodDog{"There he is!", "There's my good dog!", "Such a good boy!",
                                             "Alex is a good doggie!"};
  static inline const Table textHelloNoDog{"Hello?", "Where's Alex"};
  static inline const Table textTimeForBed{"<yawn>", "I'm sleepy.", "I'm ready for bed."};
};

}  // namespace dw
