// The house's path network as shipped: the rules the characters' greedy steps rely on.
#include <gtest/gtest.h>

#include <set>

#include "NpcFixture.h"

namespace dw::test {
namespace {

using ATTR = PathNode::ATTR;

class HousePathsTest : public NpcTest {
 protected:
  void SetUp() override {
    NpcTest::SetUp();
    group = world->Instantiate("HousePaths", {0, 0, 0});
    walker = AddCharacter<NpcWalker>(group, {15, 0, 0});
    walker->TakePathManager();
  }
  const std::vector<Ref<PathNode>>& Nodes() { return walker->pathManager->nodeList; }
  std::vector<Ref<PathNode>> WithRole(ATTR role) {
    std::vector<Ref<PathNode>> out;
    for (auto& n : Nodes())
      if (n->specialAttribute == role) out.push_back(n);
    return out;
  }
  // Greedy steps from `start` towards `goal`; the number of legs, or -1 if it never arrives.
  int LegsTo(const Ref<PathNode>& start, const Ref<PathNode>& goal) {
    walker->ClearVisitedNodes();
    walker->targetNode = start;
    for (int legs = 0; legs <= static_cast<int>(Nodes().size()); ++legs) {
      if (walker->targetNode == goal) return legs;
      walker->AimAt(walker->NextNodeTowards(goal->Position().XY()));
    }
    return -1;
  }
  Ref<SceneObject> group;
  Ref<NpcWalker> walker;
};

TEST_F(HousePathsTest, EveryChildIsAConnectedNodeAtItsOwnDepth) {
  ASSERT_EQ(Nodes().size(), group->ChildCount()) << "every direct child must be a PathNode";
  EXPECT_GE(Nodes().size(), 6u) << "a 5-entry memory needs more nodes than it holds";
  for (auto& n : Nodes()) {
    SCOPED_TRACE(n->Object().Name());
    EXPECT_FALSE(n->nodeConnections.empty());
    for (auto& c : n->nodeConnections) EXPECT_TRUE(c);
    // Characters stand at depth = y and the nearest-node search measures depth too.
    EXPECT_FLOAT_EQ(n->Position().z, n->Position().y);
    EXPECT_LE(n->stayTimeMin, n->stayTimeMax);
  }
  ASSERT_EQ(WithRole(ATTR::FRONT_DOOR).size(), 1u);
  EXPECT_EQ(WithRole(ATTR::BED).size(), 2u) << "one beside each bed";
  EXPECT_TRUE(WithRole(ATTR::CAVE).empty());
}

TEST_F(HousePathsTest, BedNodesAreDeadEndsOfTheirOwnRoom) {
  for (auto& bed : WithRole(ATTR::BED)) {
    SCOPED_TRACE(bed->Object().Name());
    ASSERT_EQ(bed->nodeConnections.size(), 1u);
    // Any BED node ends a bedtime leg, so no corridor may run through one.
    int reachedFrom = 0;
    for (auto& n : Nodes())
      for (auto& c : n->nodeConnections)
        if (c == bed) ++reachedFrom;
    EXPECT_EQ(reachedFrom, 1);
    auto door = bed->nodeConnections[0].Get();
    EXPECT_NEAR(door->Position().x, bed->Position().x, 0.01f) << "entered straight from the hallway below";
  }
}

TEST_F(HousePathsTest, GreedyStepsFromEveryNodeReachTheFrontDoorAndEachBed) {
  std::vector<Ref<PathNode>> goals = WithRole(ATTR::FRONT_DOOR);
  for (auto& b : WithRole(ATTR::BED)) goals.push_back(b);
  for (auto& goal : goals)
    for (auto& start : Nodes()) {
      SCOPED_TRACE(start->Object().Name() + " -> " + goal->Object().Name());
      EXPECT_GE(LegsTo(start, goal), 0);
    }
}

// Wandering takes the first neighbour not among the last five visits. On a plain corridor with
// rooms off it that rocks between two ends and never enters some rooms, which is why the hallway
// is a loop of two lanes joined through the front door and the backyard.
TEST_F(HousePathsTest, WanderingFromAnyNodeSeesEveryNode) {
  for (auto& start : Nodes()) {
    SCOPED_TRACE(start->Object().Name());
    walker->ClearVisitedNodes();
    walker->AimAt(start);
    std::set<std::string> seen;
    for (int legs = 0; legs < 200; ++legs) {
      walker->AimAt(walker->NextNodeWandering());
      seen.insert(walker->targetNode->Object().Name());
    }
    EXPECT_EQ(seen.size(), Nodes().size());
  }
}

}  // namespace
}  // namespace dw::test
