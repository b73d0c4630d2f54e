// Stand-in for the UI pass until the UI service lands; that service defines DrawUi and this file
// goes away with it.
#include "platform/Renderer.h"

namespace dw {

void DrawUi(World& world, Renderer& r) {
  (void)world;
  (void)r;
}

}  // namespace dw
