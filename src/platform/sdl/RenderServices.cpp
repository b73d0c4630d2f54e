/*
 * Hooks snapshots into RunnerServices through a plain function that reaches the latest instance by
 * the static installed_. The off-screen renderer is made at the first snapshot and kept for later
 * ones.
 */
#include "platform/sdl/RenderServices.h"

#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/session/RunnerServices.h"

namespace dw {

RenderServices::RenderServices(World& world) : world_(world) {
  installed_ = this;
  RunnerServices::snapshot = [](const std::string& png) { return installed_ && installed_->Snapshot(png); };
}

RenderServices::~RenderServices() {
  // A newer instance may have taken over the hook, which an older one must then leave in place.
  if (installed_ != this) return;
  installed_ = nullptr;
  RunnerServices::snapshot = nullptr;
}

bool RenderServices::Snapshot(const std::string& pngPath) {
  int w = Screen::Width(), h = Screen::Height();
  if (!offscreen_) {
    offscreen_ = SdlRenderer::Offscreen(w, h, SdlRenderer::ArtDirsFor(world_), SdlRenderer::Drawing::RECORDED);
    if (!offscreen_) {
      Log::Write("Renderer: cannot create an off-screen surface for snapshots");
      return false;
    }
  }
  // The screen size may have changed since the renderer was made.
  offscreen_->ResizeOffscreen(w, h);
  DrawFrame(world_, *offscreen_);
  offscreen_->Flush();
  bool ok = offscreen_->SavePng(pngPath);
  offscreen_->EndFrame();
  return ok;
}

}  // namespace dw
