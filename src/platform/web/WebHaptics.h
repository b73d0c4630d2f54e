// The page's buzz: navigator.vibrate, where the browser has it (phones' Chrome and Firefox; not
// Safari, not a desktop without a motor, where the options leave vibration out).
#pragma once
#include <memory>

#include "platform/Haptics.h"

namespace dw {

std::unique_ptr<HapticsBackend> MakeBrowserHaptics();

}  // namespace dw
