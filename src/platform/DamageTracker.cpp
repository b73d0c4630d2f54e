#include "platform/DamageTracker.h"

#include <algorithm>
#include <unordered_map>

namespace dw {

namespace {

// Past this many rectangles or this share of the screen, one full redraw is cheaper than the
// clipped passes over every command.
constexpr size_t kMaxRects = 24;
constexpr double kFullShare = 0.5;

bool Touch(const DamageRect& a, const DamageRect& b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

DamageRect Union(const DamageRect& a, const DamageRect& b) {
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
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

void DamageTracker::Add(uint64_t hash, const DamageRect& bounds) {
  DamageRect b = Intersect(bounds, {0, 0, width_, height_});
  if (!b.Empty()) current_.push_back({hash, b});
}

DamageTracker::Result DamageTracker::End() {
  Result r;
  bool comparable = valid_ && width_ == previousWidth_ && height_ == previousHeight_;
  if (comparable) {
    // Match commands by hash, as many times as each occurs in both frames.
    std::unordered_map<uint64_t, int> counts;
    for (auto& c : previous_) ++counts[c.hash];
    std::vector<uint64_t> keptNow, keptBefore;
    std::vector<DamageRect> damage;
    for (auto& c : current_) {
      auto it = counts.find(c.hash);
      if (it != counts.end() && it->second > 0) {
        --it->second;
        keptNow.push_back(c.hash);
      } else {
        damage.push_back(c.bounds);
      }
    }
    std::unordered_map<uint64_t, int> now;
    for (auto h : keptNow) ++now[h];
    for (auto& c : previous_) {
      auto it = now.find(c.hash);
      if (it != now.end() && it->second > 0) {
        --it->second;
        keptBefore.push_back(c.hash);
      } else {
        damage.push_back(c.bounds);
      }
    }
    // Commands kept in another order would stack differently where they overlap.
    comparable = keptNow == keptBefore;
    if (comparable) {
      // Merge what touches until nothing does, so no pixel is redrawn twice in one frame.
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
      double area = 0;
      for (auto& d : damage) area += static_cast<double>(d.w) * d.h;
      if (damage.size() <= kMaxRects && area <= kFullShare * width_ * height_) {
        r.full = false;
        r.rects = std::move(damage);
      }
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
