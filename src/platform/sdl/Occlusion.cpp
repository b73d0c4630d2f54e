/*
 * Walks the layers from the last drawn to the first, collecting opaque rectangles on the way, and
 * drops a layer whose clipped bounds lie inside one of them.
 */
#include "platform/sdl/Occlusion.h"

#include <algorithm>

namespace dw {

namespace {

bool Contains(const DamageRect& outer, const DamageRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

std::vector<size_t> VisibleLayers(const std::vector<Layer>& layers, const DamageRect& within) {
  std::vector<size_t> shown;
  std::vector<DamageRect> covers;  // opaque parts of the layers above, within the rectangle
  for (size_t i = layers.size(); i-- > 0;) {
    DamageRect seen = Intersect(layers[i].bounds, within);
    if (seen.Empty()) continue;
    // A single cover must hide the whole part; two covering half each leave the layer drawn. Its
    // own cover is added afterwards, so it cannot hide itself.
    if (std::any_of(covers.begin(), covers.end(), [&](const DamageRect& c) { return Contains(c, seen); })) continue;
    shown.push_back(i);
    DamageRect cover = Intersect(layers[i].opaque, within);
    if (!cover.Empty()) covers.push_back(cover);
  }
  std::reverse(shown.begin(), shown.end());
  return shown;
}

}  // namespace dw
