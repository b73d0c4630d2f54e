// NavGrid: where a walker of one size can stand, as square cells over a scene, and the shortest
// way between two points through them. A cell is free when the walker fits anywhere inside it;
// a free cell may cost extra to cross (a door it should not blunder through, an item it would
// pick up on the way), so routes go round such cells where they can. What a walker touches may
// depend on where it heads (a head that reaches ahead): the extra cost is kept per heading.
//
// The grid knows nothing of physics: NavGridBuild.h fills one from a scene's colliders.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace dw {

struct NavRoute {
  std::vector<Vec2> points;  // corners to walk through, the last one the goal; the start is left out
  Vec2 goal{};               // the tapped point, or the reachable point nearest to it
  float length = 0;          // from the start through every corner
  bool exact = false;        // the goal is the tapped point itself
};

class NavGrid {
 public:
  // Headings: mostly along +x, -x, +y, -y; a step as steep as it is wide counts as along y.
  static constexpr int kHeadings = 4;
  static int HeadingOf(Vec2 step);

  // Bigger grids are refused: a hostile scene must not make the game allocate without bound.
  static constexpr int kMaxCells = 1 << 20;

  NavGrid() = default;
  // Cells of `cell` units from `origin` (the lower-left corner), `w` by `h`; all free.
  NavGrid(Vec2 origin, float cell, int w, int h);

  bool Empty() const { return w_ == 0 || h_ == 0; }
  int Width() const { return w_; }
  int Height() const { return h_; }
  float CellSize() const { return cell_; }
  Vec2 Origin() const { return origin_; }
  Vec2 CellCenter(int x, int y) const;

  void SetBlocked(int x, int y, bool blocked);
  // Extra cost of crossing the cell with a heading, as a multiple of its plain length (0: none).
  void SetPenalty(int x, int y, int heading, float penalty);
  void ClearPenalties();
  bool Covers(Vec2 p) const;
  bool Free(Vec2 p) const;
  bool Cheap(Vec2 p, Vec2 step) const;  // free and without extra cost for a step that way

  // Whether the straight line from a to b runs through free cells without extra cost, save where
  // allowed: leaving the costly area round a (costlyStart), entering the one round b (costlyEnd).
  bool InSight(Vec2 a, Vec2 b, bool costlyStart = true, bool costlyEnd = true) const;
  // The shortest way from `from` to `to` (8 neighbours, no corner cutting), straightened where
  // the walker sees past corners. When `to` cannot be reached (in a wall, outside, in a closed
  // room), the route ends at the reachable point nearest to it. Empty points: the walker stands
  // at the goal already, or nothing around it is free.
  NavRoute Plan(Vec2 from, Vec2 to) const;

 private:
  int Index(int x, int y) const { return y * w_ + x; }
  bool InGrid(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  bool CellOf(Vec2 p, int& x, int& y) const;
  float PenaltyAt(size_t cell, Vec2 step) const;
  bool FreeCell(int x, int y) const { return InGrid(x, y) && !blocked_[static_cast<size_t>(Index(x, y))]; }
  // The free cell nearest to p within a few cells (p itself when free); false when none is.
  bool NearestFree(Vec2 p, int& x, int& y) const;

  Vec2 origin_{};
  float cell_ = 1;
  int w_ = 0, h_ = 0;
  std::vector<uint8_t> blocked_;
  std::vector<float> penalty_;  // kHeadings per cell
};

}  // namespace dw
