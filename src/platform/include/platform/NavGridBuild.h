// Filling a NavGrid from the colliders of the live scene, for a walker shaped as a box.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>

#include "platform/NavGrid.h"

namespace dw {

struct Walker {
  Vec2 halfSize{0.5f, 0.5f};  // of its solid box
  Vec2 offset{};              // of the box from the point that walks
};

class NavGridBuild {
 public:
  static constexpr float kCell = 0.25f;
  static constexpr float kAround = 4.0f;  // the grid reaches this far past the outermost walls

  // Cells over the bounds of the solid, unmoving colliders on `solidMask` (and a little round
  // them), free where the walker fits without touching one. An empty grid when there is nothing to
  // walk between.
  static NavGrid FromColliders(const Walker& w, uint32_t solidMask);
  // A fingerprint of those colliders: a grid built under another one is out of date.
  static uint64_t Fingerprint(uint32_t solidMask);
  // Makes the cells costly where the walker would touch a trigger on `triggerMask` (one it would
  // pick up or walk through by mistake) with its body, or with what it reaches ahead with for each
  // heading (see NavGrid), sparing the triggers that hold a point of `spare` (the one tapped, the
  // one the walker stands in).
  static void MarkTriggers(NavGrid& grid, const Walker& body, const std::array<Walker, NavGrid::kHeadings>& ahead,
                           uint32_t triggerMask, float penalty, std::initializer_list<Vec2> spare);
};

}  // namespace dw
