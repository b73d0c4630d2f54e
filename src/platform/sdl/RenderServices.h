// RenderServices: what the renderer offers the runner. Converts world points to screen pixels
// through the main camera (down-world, tap-world) and draws snapshots off-screen with the same
// SdlRenderer code the window uses, so a headless picture equals the desktop's.
#pragma once
#include <memory>
#include <string>

#include "platform/World.h"

namespace dw {

class SdlRenderer;

class RenderServices : public System {
 public:
  explicit RenderServices(World& world);
  ~RenderServices() override;
  // Draws the current frame at the screen size and writes it as a PNG.
  bool Snapshot(const std::string& pngPath);

 private:
  static inline RenderServices* installed_ = nullptr;
  World& world_;
  std::unique_ptr<SdlRenderer> offscreen_;
};

}  // namespace dw
