/*
 * Spawns the opener directly and keeps its process id until a later wait collects it, so finished
 * children do not pile up as zombies.
 */
#include "platform/sdl/DesktopLinks.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/Log.h"

extern char** environ;

namespace dw {

DesktopLinkBackend::DesktopLinkBackend(std::string opener) : opener_(std::move(opener)) {}

DesktopLinkBackend::~DesktopLinkBackend() { Reap(); }

void DesktopLinkBackend::Open(const std::string& url) {
  Reap();
  std::string program = opener_;
  std::string argument = url;
  // argv wants writable char pointers, hence the local string copies.
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  int err = opener_.find('/') == std::string::npos
                ? posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ)
                : posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (err != 0) {
    Log::Write("Links: could not start " + opener_ + ": " + std::strerror(err));
    return;
  }
  running_.push_back(static_cast<int>(pid));
}

void DesktopLinkBackend::Reap() {
  // With WNOHANG, waitpid returns 0 only while the child still runs. Its pid (ended) or -1
  // (nothing to wait for) both drop the entry.
  running_.erase(std::remove_if(running_.begin(), running_.end(),
                                [](int pid) { return waitpid(static_cast<pid_t>(pid), nullptr, WNOHANG) != 0; }),
                 running_.end());
}

// Clearing the list afterwards keeps the destructor's Reap from waiting on collected ids.
void DesktopLinkBackend::WaitForOpeners() {
  for (int pid : running_) waitpid(static_cast<pid_t>(pid), nullptr, 0);
  running_.clear();
}

void InstallDesktopLinks() { Links::SetBackend(std::make_unique<DesktopLinkBackend>()); }

}  // namespace dw
