// The desktop's link opener: starts the system's opener program (xdg-open) as a child process
// with the link as its one argument. No shell is involved, so nothing in a link is ever read as
// a command. The opener inherits no open file of the game (its standard streams are /dev/null).
// The game does not wait for the opener; finished ones are reaped on the next open.
#pragma once
#include <string>
#include <vector>

#include "platform/Links.h"

namespace dw {

class DesktopLinkBackend : public LinkBackend {
 public:
  // `opener` is looked up on PATH unless it holds a '/'.
  explicit DesktopLinkBackend(std::string opener = "xdg-open");
  ~DesktopLinkBackend() override;
  void Open(const std::string& url) override;
  // Blocks until every opener started so far has ended (tests; never the frame loop).
  void WaitForOpeners();

 private:
  void Reap();
  std::string opener_;
  std::vector<int> running_;  // process ids not yet reaped
};

// Makes the desktop opener the game's link backend (desktop start-up).
void InstallDesktopLinks();

}  // namespace dw
