/*
 * Restores default settings and passes text size and language on to the platform.
 */
#include "persistence/Settings.h"

#include "platform/Strings.h"
#include "platform/Ui.h"

namespace dw {

void Settings::ResetStatics() {
  textSize = 100;
  reducedMotion = false;
  captions = false;
  vibration = true;
  language = "system";
  Apply();
}

void Settings::Apply() {
  TextScale::Set(static_cast<float>(textSize) / 100.0f);
  // "system" selects nothing here, so the current language stays.
  if (language != "system" && !Strings::AskedFor() && language != Strings::Language()) Strings::Select(language);
}

}  // namespace dw
