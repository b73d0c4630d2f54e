#include "platform/NavGrid.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>

namespace dw {

namespace {

constexpr float kDiagonal = 1.41421356f;
// Straightening looks this many corners past the first one it cannot see.
constexpr int kLookPast = 8;
// How far (in cells) a start or goal off the free cells is moved onto them.
constexpr int kSnapCells = 6;

}  // namespace

NavGrid::NavGrid(Vec2 origin, float cell, int w, int h) : origin_(origin), cell_(cell) {
  bool sane = std::isfinite(cell) && cell > 1e-3f && w > 0 && h > 0 && std::isfinite(origin.x) &&
              std::isfinite(origin.y) && static_cast<long long>(w) * h <= kMaxCells;
  if (!sane) return;
  w_ = w;
  h_ = h;
  blocked_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  penalty_.assign(blocked_.size() * kHeadings, 0.0f);
}

Vec2 NavGrid::CellCenter(int x, int y) const {
  return {origin_.x + (static_cast<float>(x) + 0.5f) * cell_, origin_.y + (static_cast<float>(y) + 0.5f) * cell_};
}

void NavGrid::SetBlocked(int x, int y, bool blocked) {
  if (InGrid(x, y)) blocked_[static_cast<size_t>(Index(x, y))] = blocked ? 1 : 0;
}

int NavGrid::HeadingOf(Vec2 step) {
  if (std::fabs(step.x) > std::fabs(step.y)) return step.x > 0 ? 0 : 1;
  return step.y > 0 ? 2 : 3;
}

float NavGrid::PenaltyAt(size_t cell, Vec2 step) const {
  // A step near the diagonal may end up either way once it is walked: both headings count.
  float ax = std::fabs(step.x), ay = std::fabs(step.y);
  float extra = penalty_[cell * kHeadings + static_cast<size_t>(HeadingOf(step))];
  if (std::min(ax, ay) > 0.75f * std::max(ax, ay)) {
    int along = ax >= ay ? (step.y > 0 ? 2 : 3) : (step.x > 0 ? 0 : 1);
    extra = std::max(extra, penalty_[cell * kHeadings + static_cast<size_t>(along)]);
  }
  return extra;
}

void NavGrid::SetPenalty(int x, int y, int heading, float penalty) {
  if (InGrid(x, y) && heading >= 0 && heading < kHeadings && std::isfinite(penalty))
    penalty_[static_cast<size_t>(Index(x, y) * kHeadings + heading)] = std::max(0.0f, penalty);
}

void NavGrid::ClearPenalties() { std::fill(penalty_.begin(), penalty_.end(), 0.0f); }

bool NavGrid::CellOf(Vec2 p, int& x, int& y) const {
  if (Empty() || !std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  float fx = std::floor((p.x - origin_.x) / cell_);
  float fy = std::floor((p.y - origin_.y) / cell_);
  if (fx < 0 || fy < 0 || fx >= static_cast<float>(w_) || fy >= static_cast<float>(h_)) return false;
  x = static_cast<int>(fx);
  y = static_cast<int>(fy);
  return true;
}

bool NavGrid::Covers(Vec2 p) const {
  int x, y;
  return CellOf(p, x, y);
}

bool NavGrid::Free(Vec2 p) const {
  int x, y;
  return CellOf(p, x, y) && FreeCell(x, y);
}

bool NavGrid::Cheap(Vec2 p, Vec2 step) const {
  int x, y;
  return CellOf(p, x, y) && FreeCell(x, y) && PenaltyAt(static_cast<size_t>(Index(x, y)), step) == 0;
}

bool NavGrid::InSight(Vec2 a, Vec2 b, bool costlyStart, bool costlyEnd) const {
  if (Empty()) return false;
  float len = Vec2::Distance(a, b);
  if (!std::isfinite(len)) return false;
  int steps = std::max(1, static_cast<int>(std::ceil(len / (cell_ * 0.5f))));
  // Every point along the line must be free, and costly cells may lie only at its allowed ends.
  int firstCheap = -1, lastCheap = -1, costly = 0;
  std::vector<uint8_t> cheap(static_cast<size_t>(steps) + 1, 1);
  for (int i = 0; i <= steps; ++i) {
    Vec2 p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps));
    if (!Free(p)) return false;
    if (!Cheap(p, b - a)) {
      cheap[static_cast<size_t>(i)] = 0;
      ++costly;
      continue;
    }
    if (firstCheap < 0) firstCheap = i;
    lastCheap = i;
  }
  if (costly == 0) return true;
  if (firstCheap < 0) return costlyStart && costlyEnd;
  if (!costlyStart && firstCheap > 0) return false;
  if (!costlyEnd && lastCheap < steps) return false;
  for (int i = firstCheap; i <= lastCheap; ++i)
    if (!cheap[static_cast<size_t>(i)]) return false;
  return true;
}

bool NavGrid::NearestFree(Vec2 p, int& x, int& y) const {
  int cx, cy;
  if (Empty()) return false;
  float fx = std::floor((p.x - origin_.x) / cell_), fy = std::floor((p.y - origin_.y) / cell_);
  if (!std::isfinite(fx) || !std::isfinite(fy)) return false;
  cx = static_cast<int>(std::clamp(fx, -1.0f, static_cast<float>(w_)));
  cy = static_cast<int>(std::clamp(fy, -1.0f, static_cast<float>(h_)));
  float best = std::numeric_limits<float>::max();
  for (int dy = -kSnapCells; dy <= kSnapCells; ++dy)
    for (int dx = -kSnapCells; dx <= kSnapCells; ++dx) {
      int nx = cx + dx, ny = cy + dy;
      if (!FreeCell(nx, ny)) continue;
      float d = Vec2::Distance(CellCenter(nx, ny), p);
      if (d < best) {
        best = d;
        x = nx;
        y = ny;
      }
    }
  return best < std::numeric_limits<float>::max();
}

NavRoute NavGrid::Plan(Vec2 from, Vec2 to) const {
  NavRoute route;
  route.goal = from;
  int sx, sy;
  if (!std::isfinite(to.x) || !std::isfinite(to.y) || !NearestFree(from, sx, sy)) return route;
  int tx = -1, ty = -1;
  const bool goalFree = CellOf(to, tx, ty) && FreeCell(tx, ty);
  const int target = goalFree ? Index(tx, ty) : -1;

  // Dijkstra from the start's cell; when the tapped cell cannot be stood on, over every cell
  // the walker can reach, to find the one nearest the tap.
  const size_t n = blocked_.size();
  std::vector<float> cost(n, std::numeric_limits<float>::infinity());
  std::vector<int> from_(n, -1);
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  const int start = Index(sx, sy);
  cost[static_cast<size_t>(start)] = 0;
  open.push({0, start});
  while (!open.empty()) {
    auto [c, i] = open.top();
    open.pop();
    if (c > cost[static_cast<size_t>(i)]) continue;
    if (i == target) break;
    int x = i % w_, y = i / w_;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        if ((dx == 0 && dy == 0) || !FreeCell(x + dx, y + dy)) continue;
        // No cutting a corner: a diagonal step needs both cells beside it free.
        if (dx != 0 && dy != 0 && (!FreeCell(x + dx, y) || !FreeCell(x, y + dy))) continue;
        int j = Index(x + dx, y + dy);
        float extra = PenaltyAt(static_cast<size_t>(j), {static_cast<float>(dx), static_cast<float>(dy)});
        float step = (dx != 0 && dy != 0 ? kDiagonal : 1.0f) * (1.0f + extra);
        if (c + step < cost[static_cast<size_t>(j)]) {
          cost[static_cast<size_t>(j)] = c + step;
          from_[static_cast<size_t>(j)] = i;
          open.push({c + step, j});
        }
      }
  }

  int end = target;
  if (end < 0 || !std::isfinite(cost[static_cast<size_t>(end)])) {
    // Unreachable: the reachable cell nearest the tap, the cheaper way on a tie. A cell from
    // which heading for the tap would cost extra (a walker reaching out there would touch
    // something else) counts as farther by that cost.
    end = start;
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < n; ++i) {
      if (!std::isfinite(cost[i])) continue;
      int x = static_cast<int>(i) % w_, y = static_cast<int>(i) / w_;
      Vec2 c = CellCenter(x, y);
      float d = Vec2::Distance(c, to) + PenaltyAt(i, to - c) * cell_;
      if (d < best - 1e-4f || (d < best + 1e-4f && cost[i] < cost[static_cast<size_t>(end)])) {
        best = d;
        end = static_cast<int>(i);
      }
    }
    int ex = end % w_, ey = end / w_;
    // The walker fits anywhere in a free cell: it goes to the cell's point nearest the tap, a hair
    // inside, since the cell's far edge belongs to the blocked one beyond.
    const float in = cell_ * 0.01f;
    Vec2 lo = CellCenter(ex, ey) - Vec2{cell_ * 0.5f - in, cell_ * 0.5f - in};
    route.goal = {std::clamp(to.x, lo.x, lo.x + cell_ - 2 * in), std::clamp(to.y, lo.y, lo.y + cell_ - 2 * in)};
  } else {
    route.goal = to;
    route.exact = true;
  }

  std::vector<Vec2> raw;
  for (int i = from_[static_cast<size_t>(end)]; i >= 0 && i != start; i = from_[static_cast<size_t>(i)])
    raw.push_back(CellCenter(i % w_, i / w_));
  std::reverse(raw.begin(), raw.end());
  raw.push_back(route.goal);

  // Straightening: from each corner, on to the farthest point of the raw way still in sight.
  Vec2 at = from;
  size_t i = 0;
  while (i < raw.size()) {
    size_t next = i;
    int misses = 0;
    for (size_t k = i + 1; k < raw.size() && misses < kLookPast; ++k) {
      if (InSight(at, raw[k], i == 0, k + 1 == raw.size())) {
        next = k;
        misses = 0;
      } else {
        ++misses;
      }
    }
    route.length += Vec2::Distance(at, raw[next]);
    at = raw[next];
    route.points.push_back(at);
    i = next + 1;
  }
  if (route.points.size() == 1 && Vec2::Distance(route.points[0], from) < 1e-4f) route.points.clear();
  return route;
}

}  // namespace dw
