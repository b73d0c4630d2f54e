// Backend: what a backend (desktop window, headless runner, browser page) adds to a new World
// beyond the platform's shared systems: off-screen snapshots for the runner, its sound, its
// storage. The core calls it and knows no backend by name; the app picks one at start.
#pragma once

namespace dw {

class World;

class Backend {
 public:
  virtual ~Backend() = default;
  // Called once for a new World, after the shared systems and before the first scene loads.
  virtual void Install(World& world) = 0;
};

}  // namespace dw
