// OptionsMenu: the options screen. The two sound switches are class-wide so every part can test
// them; they are stored in the options file.
// (Skeleton: the switches; the menu itself comes with the menus.)
#pragma once
#include "platform/Behaviour.h"

namespace dw {

class OptionsMenu : public Behaviour {
 public:
  static inline bool sfxVolumeOn = true;
  static inline bool musicVolumeOn = true;
  static void ResetStatics() { sfxVolumeOn = musicVolumeOn = true; }
};

}  // namespace dw
