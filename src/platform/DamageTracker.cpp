#include "platform/DamageTracker.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <unordered_map>

namespace dw {

namespace {

// Past this many rectangles or this share of the screen, one full redraw is cheaper than the
// clipped passes over every command.
constexpr size_t kMaxRects = 24;
constexpr double kFullShare = 0.5;
// Moving the last frame's pixels costs about as much as redrawing this share of the screen.
constexpr double kShiftShare = 0.1;
// How many of the last frame's commands of one look are tried as where a command came from.
constexpr size_t kCandidatesPerLook = 4;

bool Touch(const DamageRect& a, const DamageRect& b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

DamageRect Union(const DamageRect& a, const DamageRect& b) {
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h * 0xFF51AFD7ED558CCDull;
}

uint64_t Placed(uint64_t look, int x, int y) {
  return Mix(Mix(Mix(look, 1), static_cast<uint32_t>(x)), static_cast<uint32_t>(y));
}

// Merges what touches until nothing does, so no pixel is redrawn twice in one frame.
void MergeTouching(std::vector<DamageRect>& damage) {
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < damage.size() && !merged; ++i)
      for (size_t j = i + 1; j < damage.size(); ++j)
        if (Touch(damage[i], damage[j])) {
          damage[i] = Union(damage[i], damage[j]);
          damage.erase(damage.begin() + static_cast<long>(j));
          merged = true;
          break;
        }
  }
}

double Area(const std::vector<DamageRect>& rects) {
  double area = 0;
  for (auto& d : rects) area += static_cast<double>(d.w) * d.h;
  return area;
}

}  // namespace

DamageRect Intersect(const DamageRect& a, const DamageRect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void DamageTracker::Begin(int width, int height) {
  width_ = width;
  height_ = height;
  current_.clear();
}

void DamageTracker::Add(uint64_t hash, const DamageRect& bounds, const Motion& motion) {
  DamageRect b = Intersect(bounds, {0, 0, width_, height_});
  if (!b.Empty()) current_.push_back({hash, b, motion});
}

bool DamageTracker::DamageFor(int dx, int dy, std::vector<DamageRect>& damage) const {
  const bool shifted = dx != 0 || dy != 0;
  // What a command is matched by: everything about its pixels, and under a shift its place moved
  // back by `back` (the shift for this frame's commands, none for the last frame's). A command
  // that cannot follow a shift is matched by nothing.
  auto key = [&](const Command& c, int backX, int backY) -> std::optional<uint64_t> {
    if (!shifted) return c.hash;
    switch (c.motion.kind) {
      case Motion::Kind::SHIFTS: return Placed(c.motion.look, c.motion.x - backX, c.motion.y - backY);
      case Motion::Kind::COVERS: return Mix(c.motion.look, 2);
      case Motion::Kind::FIXED: break;
    }
    return std::nullopt;
  };
  auto keyNow = [&](const Command& c) { return key(c, dx, dy); };
  auto keyBefore = [&](const Command& c) { return key(c, 0, 0); };
  const DamageRect screen{0, 0, width_, height_};
  // Match commands by key, as many times as each occurs in both frames.
  std::unordered_map<uint64_t, int> counts;
  for (auto& c : previous_)
    if (auto k = keyBefore(c)) ++counts[*k];
  std::vector<uint64_t> keptNow, keptBefore;
  for (auto& c : current_) {
    auto k = keyNow(c);
    auto it = k ? counts.find(*k) : counts.end();
    if (it != counts.end() && it->second > 0) {
      --it->second;
      keptNow.push_back(*k);
    } else {
      damage.push_back(c.bounds);
    }
  }
  std::unordered_map<uint64_t, int> now;
  for (auto k : keptNow) ++now[k];
  for (auto& c : previous_) {
    auto k = keyBefore(c);
    auto it = k ? now.find(*k) : now.end();
    if (it != now.end() && it->second > 0) {
      --it->second;
      keptBefore.push_back(*k);
    } else {
      // Where its pixels are once the last frame has moved.
      DamageRect moved = Intersect({c.bounds.x + dx, c.bounds.y + dy, c.bounds.w, c.bounds.h}, screen);
      if (!moved.Empty()) damage.push_back(moved);
    }
  }
  // Commands kept in another order would stack differently where they overlap.
  if (keptNow != keptBefore) return false;
  MergeTouching(damage);
  if (!shifted) return true;
  // The strips the shift uncovers hold nothing of the last frame. They are kept apart from the
  // rest (merged, a strip and a rectangle near it would take the box round both), so the rest
  // is cut where they lie.
  const DamageRect kept = Intersect({dx, dy, width_, height_}, screen);
  for (auto& d : damage) d = Intersect(d, kept);
  const DamageRect side{dx > 0 ? 0 : kept.x + kept.w, 0, width_ - kept.w, height_};
  const DamageRect edge{kept.x, dy > 0 ? 0 : kept.y + kept.h, kept.w, height_ - kept.h};
  damage.push_back(side);
  damage.push_back(edge);
  damage.erase(std::remove_if(damage.begin(), damage.end(), [](const DamageRect& r) { return r.Empty(); }),
               damage.end());
  return true;
}

bool DamageTracker::LikelyShift(int& dx, int& dy) const {
  std::unordered_map<uint64_t, std::vector<const Command*>> before;
  for (auto& c : previous_)
    if (c.motion.kind == Motion::Kind::SHIFTS) {
      auto& list = before[c.motion.look];
      if (list.size() < kCandidatesPerLook) list.push_back(&c);
    }
  if (before.empty()) return false;
  // Each command votes, by its area, for every shift that would bring one of its likes to it.
  std::unordered_map<uint64_t, double> votes;
  for (auto& c : current_) {
    if (c.motion.kind != Motion::Kind::SHIFTS) continue;
    auto it = before.find(c.motion.look);
    if (it == before.end()) continue;
    for (const Command* p : it->second) {
      int sx = c.motion.x - p->motion.x, sy = c.motion.y - p->motion.y;
      if (std::abs(sx) >= width_ || std::abs(sy) >= height_) continue;
      uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(sx)) << 32) | static_cast<uint32_t>(sy);
      votes[key] += static_cast<double>(c.bounds.w) * c.bounds.h;
    }
  }
  double best = 0;
  uint64_t chosen = 0;
  for (auto& [key, weight] : votes)
    if (weight > best || (weight == best && key < chosen)) {
      best = weight;
      chosen = key;
    }
  dx = static_cast<int32_t>(static_cast<uint32_t>(chosen >> 32));
  dy = static_cast<int32_t>(static_cast<uint32_t>(chosen & 0xFFFFFFFFu));
  return best > 0 && (dx != 0 || dy != 0);
}

DamageTracker::Result DamageTracker::End(bool mayShift) {
  Result r;
  if (valid_ && width_ == previousWidth_ && height_ == previousHeight_) {
    const double screen = static_cast<double>(width_) * height_;
    double cost = screen;  // a full redraw
    std::vector<DamageRect> still;
    if (DamageFor(0, 0, still) && still.size() <= kMaxRects && Area(still) <= kFullShare * screen) {
      cost = Area(still);
      r.full = false;
      r.rects = std::move(still);
    }
    int dx = 0, dy = 0;
    std::vector<DamageRect> moved;
    if (mayShift && cost > kShiftShare * screen && LikelyShift(dx, dy) && DamageFor(dx, dy, moved) &&
        moved.size() <= kMaxRects && Area(moved) <= kFullShare * screen && Area(moved) + kShiftShare * screen < cost) {
      r.full = false;
      r.rects = std::move(moved);
      r.shiftX = dx;
      r.shiftY = dy;
    }
  }
  previous_.swap(current_);
  current_.clear();
  previousWidth_ = width_;
  previousHeight_ = height_;
  valid_ = true;
  return r;
}

}  // namespace dw
