// The navigation grid: shortest ways round blocked cells, the nearest reachable spot for a goal
// that cannot be reached, straight sight, costly cells gone round, and grids it refuses to make.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/NavGrid.h"

namespace dw::test {
namespace {

// A map drawn in rows, top row first: '#' blocked, '$' costly for every heading, '.' free. One
// unit a cell, the lower-left corner at (0, 0).
NavGrid Draw(const std::vector<std::string>& rows) {
  const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows.front().size());
  NavGrid g({0, 0}, 1, w, h);
  for (int r = 0; r < h; ++r)
    for (int x = 0; x < w; ++x) {
      char c = rows[static_cast<size_t>(r)][static_cast<size_t>(x)];
      int y = h - 1 - r;
      g.SetBlocked(x, y, c == '#');
      if (c == '$')
        for (int d = 0; d < NavGrid::kHeadings; ++d) g.SetPenalty(x, y, d, 20);
    }
  return g;
}

float WayLength(Vec2 from, const NavRoute& r) {
  float len = 0;
  for (Vec2 p : r.points) {
    len += Vec2::Distance(from, p);
    from = p;
  }
  return len;
}

// Two rooms, one above the other, joined by a doorway at x 4 in the wall between them.
const std::vector<std::string> kTwoRooms = {
    "#########",  // y 6
    "#.......#",  // y 5
    "#.......#",  // y 4
    "####.####",  // y 3: the doorway at x 4
    "#.......#",  // y 2
    "#.......#",  // y 1
    "#########",  // y 0
};

struct PlanCase {
  const char* name;
  Vec2 from, to;
  Vec2 wantGoal;
  bool exact;
  size_t minCorners;  // at least this many points on the way (the goal included)
};

class Planning : public ::testing::TestWithParam<PlanCase> {};

TEST_P(Planning, FindsTheWayOrTheNearestReachableSpot) {
  const PlanCase& c = GetParam();
  NavGrid g = Draw(kTwoRooms);
  NavRoute r = g.Plan(c.from, c.to);
  ASSERT_FALSE(r.points.empty());
  EXPECT_NEAR(r.goal.x, c.wantGoal.x, 0.02f);
  EXPECT_NEAR(r.goal.y, c.wantGoal.y, 0.02f);
  EXPECT_EQ(r.exact, c.exact);
  EXPECT_GE(r.points.size(), c.minCorners);
  EXPECT_NEAR(r.length, WayLength(c.from, r), 1e-3f);
  // Every leg of the way is walkable in a straight line.
  Vec2 at = c.from;
  for (Vec2 p : r.points) {
    EXPECT_TRUE(g.InSight(at, p)) << "(" << at.x << ", " << at.y << ") to (" << p.x << ", " << p.y << ")";
    at = p;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Nav, Planning,
    ::testing::Values(PlanCase{"same_room_is_one_straight_leg", {1.5f, 1.5f}, {7.5f, 2.5f}, {7.5f, 2.5f}, true, 1},
                      PlanCase{"through_the_doorway", {1.5f, 1.5f}, {1.5f, 5.5f}, {1.5f, 5.5f}, true, 2},
                      // In the wall: the nearest free cell's point nearest the tap.
                      PlanCase{"goal_in_the_wall", {1.5f, 1.5f}, {2.5f, 3.5f}, {2.5f, 3.0f}, false, 1},
                      // Outside the house: as near as the dog gets on its own side.
                      PlanCase{"goal_outside", {1.5f, 1.5f}, {12, 1.5f}, {8, 1.5f}, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NavGrid, AClosedRoomIsNotReachedTheWalkEndsAtTheNearestSpotOnThisSide) {
  NavGrid g = Draw({
      "#########",
      "#...#...#",
      "#...#...#",
      "#########",
  });
  NavRoute r = g.Plan({1.5f, 1.5f}, {6.5f, 1.5f});
  EXPECT_FALSE(r.exact);
  EXPECT_LE(r.goal.x, 4.0f) << "not through the wall";
}

TEST(NavGrid, CostlyCellsAreGoneRoundWhereThereIsAWayAndCrossedWhereThereIsNone) {
  NavGrid round = Draw({
      "#######",
      "#.....#",
      "#..$..#",
      "#.....#",
      "#######",
  });
  NavRoute r = round.Plan({1.5f, 2.5f}, {5.5f, 2.5f});
  EXPECT_FALSE(round.InSight({1.5f, 2.5f}, {5.5f, 2.5f})) << "a costly cell in the middle";
  EXPECT_GE(r.points.size(), 2u) << "round the costly cell";
  NavGrid corridor = Draw({
      "#######",
      "#..$..#",
      "#######",
  });
  r = corridor.Plan({1.5f, 1.5f}, {5.5f, 1.5f});
  EXPECT_TRUE(r.exact) << "the only way is taken";
  EXPECT_TRUE(corridor.InSight({3.5f, 1.5f}, {5.5f, 1.5f})) << "leaving a costly cell one stands in";
  EXPECT_FALSE(corridor.InSight({3.5f, 1.5f}, {5.5f, 1.5f}, false, true)) << "unless that is not allowed";
}

TEST(NavGrid, StandingOnTheGoalOrWithNothingFreeAroundIsNoWalk) {
  NavGrid g = Draw(kTwoRooms);
  EXPECT_TRUE(g.Plan({1.5f, 1.5f}, {1.5f, 1.5f}).points.empty());
  NavGrid solid = Draw({"###", "###", "###"});
  EXPECT_TRUE(solid.Plan({1.5f, 1.5f}, {0.5f, 0.5f}).points.empty());
}

TEST(NavGrid, RefusesGridsItCannotTrust) {
  struct Bad {
    Vec2 origin;
    float cell;
    int w, h;
  };
  for (const Bad& b : {Bad{{0, 0}, 0, 10, 10}, Bad{{0, 0}, -1, 10, 10}, Bad{{0, 0}, 1, -3, 10},
                       Bad{{0, 0}, 1, 1 << 15, 1 << 15}, Bad{{NAN, 0}, 1, 10, 10}}) {
    NavGrid g(b.origin, b.cell, b.w, b.h);
    EXPECT_TRUE(g.Empty());
    EXPECT_TRUE(g.Plan({0, 0}, {1, 1}).points.empty());
    EXPECT_FALSE(g.InSight({0, 0}, {1, 1}));
  }
  NavGrid g = Draw(kTwoRooms);
  EXPECT_TRUE(g.Plan({1.5f, 1.5f}, {NAN, 2}).points.empty()) << "a goal that is no point";
}

}  // namespace
}  // namespace dw::test
