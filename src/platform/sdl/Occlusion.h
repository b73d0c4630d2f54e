// Occlusion: which of a frame's drawing commands can be seen in a rectangle being redrawn.
//
// A command is hidden there when one drawn after it paints all of its part of the rectangle
// without letting anything through (an opaque picture, an opaque fill, a clear). The house's rooms
// and the loading cover hide most of what lies under them; skipping it is most of a frame's cost
// on the software renderer.
#pragma once
#include <cstddef>
#include <vector>

#include "platform/DamageTracker.h"

namespace dw {

struct Layer {
  DamageRect bounds;  // every pixel it may touch
  DamageRect opaque;  // pixels it paints opaquely (empty when none)
};

// The indices of the layers to draw within `within`, in drawing order.
std::vector<size_t> VisibleLayers(const std::vector<Layer>& layers, const DamageRect& within);

}  // namespace dw
