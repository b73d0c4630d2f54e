// RenderServices: what the SDL renderer offers the runner: snapshots drawn off-screen with the
// same SdlRenderer code the window uses, so a headless picture equals the desktop's. The desktop
// and the headless backend both install it.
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
