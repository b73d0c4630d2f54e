// Settings: the player's choices beyond the two sound switches of the options record, which peers
// read and so stays as it is. They are kept in a text file of their own (SettingsFile.h), read when
// the game starts and written whenever one changes on the options screen. Class-wide, like the
// sound switches, so any part can test them.
#pragma once
#include <string>

namespace dw {

struct Settings {
  static constexpr int kTextSizes[] = {100, 125, 150};  // percent, the choices the screen offers
  static constexpr int kDeliveryPulseMs = 80;           // the buzz when a character takes an item

  static inline int textSize = 100;          // percent of the authored size of bubbles, panels, menus
  static inline bool reducedMotion = false;  // nothing drifts or eases: numbers stand, panels snap
  static inline bool captions = false;       // a short line names each sound as it plays
  static inline bool vibration = true;       // the phone buzzes on a delivery (where it can)
  // The language chosen on the options screen, or "system": the one the game took at start from
  // the system (the desktop's locale, the browser's languages) or from --lang.
  static inline std::string language = "system";

  static void ResetStatics();
  // Hands what the engine draws by (the text size) to the engine; called after every change.
  static void Apply();
};

}  // namespace dw
