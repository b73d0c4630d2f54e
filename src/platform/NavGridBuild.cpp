#include "platform/NavGridBuild.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/Physics.h"

namespace dw {

namespace {

bool Fixed(const ColliderBounds& b) { return !b.trigger && !b.moving; }

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

NavGrid NavGridBuild::FromColliders(const Walker& w, uint32_t solidMask) {
  Vec2 lo{FLT_MAX, FLT_MAX}, hi{-FLT_MAX, -FLT_MAX};
  for (const ColliderBounds& b : Physics::Bounds(solidMask)) {
    if (!Fixed(b) || !Finite(b.min) || !Finite(b.max)) continue;
    lo = {std::min(lo.x, b.min.x), std::min(lo.y, b.min.y)};
    hi = {std::max(hi.x, b.max.x), std::max(hi.y, b.max.y)};
  }
  if (!(lo.x < hi.x) || !(lo.y < hi.y)) return {};
  // Room to walk round the outermost walls too.
  Vec2 around = w.halfSize + Vec2{kAround, kAround};
  lo = lo - around;
  hi = hi + around;
  // A scene larger than the grid's cap gets coarser cells rather than an allocation without bound.
  float cell = kCell;
  auto cells = [&](float c) {
    return static_cast<double>(std::ceil((hi.x - lo.x) / c)) * std::ceil((hi.y - lo.y) / c);
  };
  while (cells(cell) > NavGrid::kMaxCells) cell *= 2;
  int gw = static_cast<int>(std::ceil((hi.x - lo.x) / cell));
  int gh = static_cast<int>(std::ceil((hi.y - lo.y) / cell));
  NavGrid grid(lo, cell, gw, gh);
  // The walker fits anywhere in a free cell: the box is tested grown by half a cell.
  Vec2 half = w.halfSize + Vec2{cell * 0.5f, cell * 0.5f};
  std::vector<Vec2> centers;
  centers.reserve(static_cast<size_t>(grid.Width()) * static_cast<size_t>(grid.Height()));
  for (int y = 0; y < grid.Height(); ++y)
    for (int x = 0; x < grid.Width(); ++x) centers.push_back(grid.CellCenter(x, y) + w.offset);
  const std::vector<bool> blocked = Physics::BoxesTouchFixed(centers, half, solidMask);
  for (int y = 0, i = 0; y < grid.Height(); ++y)
    for (int x = 0; x < grid.Width(); ++x, ++i) grid.SetBlocked(x, y, blocked[static_cast<size_t>(i)]);
  return grid;
}

uint64_t NavGridBuild::Fingerprint(uint32_t solidMask) {
  // FNV-1a over the bounds: a wall that came, went or moved changes it.
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    for (int i = 0; i < 4; ++i) {
      h ^= (bits >> (8 * i)) & 0xFFu;
      h *= 1099511628211ull;
    }
  };
  for (const ColliderBounds& b : Physics::Bounds(solidMask)) {
    if (!Fixed(b)) continue;
    mix(b.min.x);
    mix(b.min.y);
    mix(b.max.x);
    mix(b.max.y);
  }
  return h;
}

void NavGridBuild::MarkTriggers(NavGrid& grid, const Walker& body, const std::array<Walker, NavGrid::kHeadings>& ahead,
                                uint32_t triggerMask, float penalty, std::initializer_list<Vec2> spare) {
  if (grid.Empty()) return;
  const float cell = grid.CellSize();
  auto col = [&](float v, int n) {
    return static_cast<int>(std::clamp(std::floor(v / cell), -1.0f, static_cast<float>(n)));
  };
  for (const ColliderBounds& b : Physics::Bounds(triggerMask)) {
    if (!b.trigger || !Finite(b.min) || !Finite(b.max)) continue;
    if (std::any_of(spare.begin(), spare.end(),
                    [&](Vec2 p) { return p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y; }))
      continue;
    // The cells from which a box of the walker, placed anywhere in the cell, could touch the
    // trigger's bounds.
    auto mark = [&](const Walker& w, int heading) {
      Vec2 lo = b.min - w.halfSize - w.offset - grid.Origin();
      Vec2 hi = b.max + w.halfSize - w.offset - grid.Origin();
      int x0 = std::max(0, col(lo.x, grid.Width())), x1 = std::min(grid.Width() - 1, col(hi.x, grid.Width()));
      int y0 = std::max(0, col(lo.y, grid.Height())), y1 = std::min(grid.Height() - 1, col(hi.y, grid.Height()));
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) grid.SetPenalty(x, y, heading, penalty);
    };
    for (int heading = 0; heading < NavGrid::kHeadings; ++heading) {
      mark(body, heading);
      mark(ahead[static_cast<size_t>(heading)], heading);
    }
  }
}

}  // namespace dw
