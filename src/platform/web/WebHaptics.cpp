#include "platform/web/WebHaptics.h"

#include <emscripten.h>

// Browsers let a page vibrate only after the player has touched it, which every delivery follows.
// clang-format off
EM_JS(int, dw_js_can_vibrate, (), {
  return typeof navigator !== "undefined" && typeof navigator.vibrate === "function" ? 1 : 0;
});
EM_JS(void, dw_js_vibrate, (int ms), {
  try { navigator.vibrate(ms); } catch (e) { }
});
// clang-format on

namespace dw {
namespace {

class BrowserHaptics : public HapticsBackend {
 public:
  bool Supported() const override { return supported_; }
  void Pulse(int milliseconds) override { dw_js_vibrate(milliseconds); }

 private:
  bool supported_ = dw_js_can_vibrate() != 0;
};

}  // namespace

std::unique_ptr<HapticsBackend> MakeBrowserHaptics() { return std::make_unique<BrowserHaptics>(); }

}  // namespace dw
