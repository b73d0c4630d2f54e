#include "platform/web/WebLinks.h"

#include <emscripten.h>

#include "platform/Log.h"

// The page checks the scheme once more: only what parses as an https address is opened. Browsers
// allow a new tab for a short while after a tap, and the game acts on a tap in the next frame,
// well inside that while.
// clang-format off
EM_JS(int, dw_js_open_link, (const char* url), {
  var u;
  try { u = new URL(UTF8ToString(url)); } catch (e) { return 0; }
  if (u.protocol !== "https:") return 0;
  try { window.open(u.href, "_blank", "noopener,noreferrer"); } catch (e) { return 0; }
  return 1;
});
// clang-format on

namespace dw {
namespace {

class BrowserLinkBackend : public LinkBackend {
 public:
  void Open(const std::string& url) override {
    if (!dw_js_open_link(url.c_str())) Log::Write("Links: the page refused " + url);
  }
};

}  // namespace

std::unique_ptr<LinkBackend> MakeBrowserLinks() { return std::make_unique<BrowserLinkBackend>(); }

}  // namespace dw
