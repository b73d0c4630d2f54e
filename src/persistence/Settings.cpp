#include "persistence/Settings.h"

#include "platform/Ui.h"

namespace dw {

void Settings::ResetStatics() {
  textSize = 100;
  reducedMotion = false;
  captions = false;
  vibration = true;
  Apply();
}

void Settings::Apply() { TextScale::Set(static_cast<float>(textSize) / 100.0f); }

}  // namespace dw
