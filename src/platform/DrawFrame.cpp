/*
 * Draws the world first and the UI second, so the UI lands on top.
 */
#include "platform/Renderer.h"

namespace dw {

void DrawFrame(World& world, Renderer& r) {
  DrawWorld(world, r);
  DrawUi(world, r);
}

}  // namespace dw
