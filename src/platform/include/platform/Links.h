// Links: opens a web link in the system's browser, for the credits' link buttons.
//
// Only links of the form https://host... are opened; anything else (other schemes, spaces or
// control characters, over-long text) is refused with one log line and never reaches a backend,
// since the text comes from scene files. The default backend, used by headless runs and tests,
// records each request so a probe line can show it; the desktop installs a backend that starts
// the system's opener directly (platform/sdl/DesktopLinks.h), the page one that opens a new tab
// (platform/web/WebLinks.h).
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace dw {

class LinkBackend {
 public:
  virtual ~LinkBackend() = default;
  // Called only with a link that IsOpenable accepted.
  virtual void Open(const std::string& url) = 0;
};

class Links {
 public:
  static constexpr size_t kMaxLength = 2048;

  // True when the link was handed to the backend.
  static bool Open(const std::string& url);
  static bool IsOpenable(const std::string& url);

  // Replaces the backend; nullptr brings the recording one back.
  static void SetBackend(std::unique_ptr<LinkBackend> backend);
  // Links the recording backend was asked to open, oldest first (empty for a real backend).
  static const std::vector<std::string>& Recorded();
  static void ResetStatics();
};

}  // namespace dw
