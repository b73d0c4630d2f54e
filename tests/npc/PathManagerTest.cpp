// Next-node choice over small graphs: heading for each node role, wandering, and the manager's
// own queries.
#include <gtest/gtest.h>

#include "NpcFixture.h"

namespace dw::test {
namespace {

using ATTR = PathNode::ATTR;

// A corridor Door - H1 - H2 - H3 with a side room off H1 and a dead-end bed off H2.
std::vector<NodeDef> House() {
  return {
      {"Door", {0, 0, 0}, {"H1"}, ATTR::FRONT_DOOR},
      {"H1", {4, 0, 0}, {"Door", "H2", "Room1"}},
      {"Room1", {4, 4, 4}, {"H1"}},
      {"H2", {8, 0, 0}, {"H1", "H3", "Bed"}},
      {"Bed", {8, 4, 4}, {"H2"}, ATTR::BED},
      {"H3", {12, 0, 0}, {"H2"}},
  };
}
// The same house plus a cave nobody can walk to.
std::vector<NodeDef> HouseWithIsland() {
  auto g = House();
  g.push_back({"Cave", {30, 10, 10}, {"Island"}, ATTR::CAVE});
  g.push_back({"Island", {30, 14, 14}, {"Cave"}});
  return g;
}

class PathChoiceTest : public NpcTest {};

struct RoleCase {
  const char* label;
  bool island;
  ATTR role;
  const char* start;
  std::vector<std::string> expected;  // nodes chosen in order
  bool reaches;
};

TEST_F(PathChoiceTest, HeadingForEachRoleStepsGreedilyAndWandersWhenNoNodeHasIt) {
  const RoleCase cases[] = {
      {"front door from the bed", false, ATTR::FRONT_DOOR, "Bed", {"H2", "H1", "Door"}, true},
      {"front door from the side room", false, ATTR::FRONT_DOOR, "Room1", {"H1", "Door"}, true},
      {"bed from the door", false, ATTR::BED, "Door", {"H1", "H2", "Bed"}, true},
      {"bed from the corridor end", false, ATTR::BED, "H3", {"H2", "Bed"}, true},
      // Greedy steps towards an unconnected cave get as near as the corridor allows and rock there.
      {"unreachable cave", true, ATTR::CAVE, "Door", {"H1", "H2", "H3", "H2", "H3", "H2"}, false},
      // No node has the role: there is no goal, so the character wanders, avoiding recent visits.
      {"empty role", false, ATTR::CAVE, "Door", {"H1", "H2", "H3", "H2", "Bed", "H2", "H1"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    nodes.clear();
    auto group = BuildGraph(c.island ? HouseWithIsland() : House());
    auto walker = AddCharacter<NpcWalker>(group, N(c.start)->Position());
    walker->TakePathManager();

    Ref<PathNode> goal;
    for (auto& n : walker->pathManager->nodeList)
      if (n->specialAttribute == c.role) {
        goal = n;
        break;
      }
    walker->AimAt(N(c.start));
    std::vector<std::string> chosen;
    bool reached = false;
    while (chosen.size() < c.expected.size()) {
      auto next = goal ? walker->NextNodeTowards(goal->Position().XY()) : walker->NextNodeWandering();
      ASSERT_TRUE(next);
      walker->AimAt(next);
      chosen.push_back(NameOf(next));
      if (goal && next == goal) {
        reached = true;
        break;
      }
    }
    EXPECT_EQ(chosen, c.expected);
    EXPECT_EQ(reached, c.reaches);
  }
}

// Neighbours A, B, C of a hub; X elsewhere. Positions only matter for the goal cases.
std::vector<NodeDef> Hub() {
  return {
      {"Hub", {0, 0, 0}, {"A", "B", "C"}}, {"A", {-2, 0, 0}, {"Hub"}}, {"B", {2, 0, 0}, {"Hub"}},
      {"C", {0, 5, 5}, {"Hub"}},           {"X", {9, 9, 9}, {"Hub"}},  {"Pair", {0, -1, -1}, {"A", "B"}},
  };
}

TEST_F(PathChoiceTest, WanderingPrefersTheFirstUnvisitedThenTheOldestVisit) {
  auto group = BuildGraph(Hub());
  auto walker = AddCharacter<NpcWalker>(group, {0, 0, 0});
  walker->TakePathManager();
  auto& pm = *walker->pathManager;
  EXPECT_EQ(NameOf(pm.GetFreshNode(N("Hub"), {N("B"), N("A"), {}})), "C");
  EXPECT_EQ(NameOf(pm.GetFreshNode(N("Pair"), {N("A"), N("X"), N("B")})), "B") << "B was visited longest ago";
  EXPECT_EQ(NameOf(pm.GetFreshNode(N("Hub"), {{}, {}, {}})), "A");
  EXPECT_EQ(NameOf(pm.GetFreshNode(N("Hub"), {})), "A") << "a character with no memory";
}

TEST_F(PathChoiceTest, HeadingForAGoalBreaksTiesByListOrderAndIgnoresTheVisitedList) {
  auto group = BuildGraph(Hub());
  auto walker = AddCharacter<NpcWalker>(group, {0, 0, 0});
  walker->TakePathManager();
  auto& pm = *walker->pathManager;
  EXPECT_EQ(NameOf(pm.GetFreshNode(N("Hub"), {}, Vec2{0, -2})), "A") << "A and B both 2.83 away";
  EXPECT_EQ(NameOf(pm.GetFreshNode(N("Hub"), {N("C")}, Vec2{0, 9})), "C");
  // Every neighbour is farther from the goal than the hub itself; the nearest of them still wins.
  EXPECT_EQ(NameOf(pm.GetFreshNode(N("Hub"), {}, Vec2{0.5f, -0.1f})), "B");
  // Goals beyond the search radius fall back to the first neighbour.
  EXPECT_EQ(NameOf(pm.GetFreshNode(N("Hub"), {}, Vec2{20000, 0})), "A");
}

TEST_F(PathChoiceTest, WithoutACurrentNodeTheChoiceStartsFromTheNodeNearestTheCharacter) {
  auto group = BuildGraph(House());
  auto walker = AddCharacter<NpcWalker>(group, {7.5f, 3.5f, 3.5f});  // beside the bed
  walker->TakePathManager();
  EXPECT_EQ(NameOf(walker->pathManager->GetFreshNode({}, {})), "H2");
  EXPECT_EQ(NameOf(walker->pathManager->GetFreshNode({}, {}, Vec2{0, 0})), "H2");
}

TEST_F(PathChoiceTest, ClosestNodeMeasuresFromTheOwnerIncludingDepth) {
  // P is nearer in x, y but far away in depth.
  auto group = BuildGraph({{"P", {1, 0, 10}, {"Q"}}, {"Q", {2, 0, 0}, {"P"}}, {"R", {2, 0, 0}, {"P"}}});
  auto walker = AddCharacter<NpcWalker>(group, {0, 0, 0});
  walker->TakePathManager();
  auto& pm = *walker->pathManager;
  EXPECT_EQ(pm.owner.Get(), &walker->Object());
  EXPECT_EQ(NameOf(pm.GetClosestNode()), "Q") << "ties go to the earlier node";
  walker->Object().SetPosition({1, 0, 9});
  EXPECT_EQ(NameOf(pm.GetClosestNode()), "P");
  walker->Object().SetPosition({20000, 0, 0});
  EXPECT_EQ(NameOf(pm.GetClosestNode()), "none") << "nothing within 9999";
  EXPECT_EQ(NameOf(pm.GetNextVisitNode(N("R"))), "P") << "always the first node of the list";
}

TEST_F(PathChoiceTest, NodeListKeepsChildOrderAndLeavesOutChildrenThatAreNotNodes) {
  auto group = BuildGraph(House());
  group->AddChild(std::make_shared<SceneObject>("Label"));
  auto walker = AddCharacter<NpcWalker>(group, {0, 0, 0});
  std::vector<std::string> names;
  for (auto& n : walker->Object().Get<PathManager>()->nodeList) names.push_back(NameOf(n));
  EXPECT_EQ(names, (std::vector<std::string>{"Door", "H1", "Room1", "H2", "Bed", "H3"}));
  EXPECT_TRUE(log.Contains("PathManager: Paths/Label is not a PathNode and is left out of the graph"));
}

TEST_F(PathChoiceTest, EmptyGraphsAndDeadEndsGiveNoNextNode) {
  auto empty = BuildGraph({});
  auto lost = AddCharacter<NpcWalker>(empty, {0, 0, 0}, "Lost");
  lost->TakePathManager();
  EXPECT_FALSE(lost->pathManager->GetClosestNode());
  EXPECT_FALSE(lost->NextNodeWandering());
  EXPECT_FALSE(lost->NextNodeTowards({1, 1}));

  auto group = BuildGraph({{"Alone", {0, 0, 0}, {}}});
  auto walker = AddCharacter<NpcWalker>(group, {0, 0, 0});
  walker->TakePathManager();
  walker->AimAt(N("Alone"));
  EXPECT_FALSE(walker->NextNodeWandering());
  EXPECT_FALSE(walker->NextNodeTowards({5, 5}));
  EXPECT_EQ(NameOf(walker->targetNode), "Alone");
}

TEST_F(PathChoiceTest, RemovedNeighboursAreSkippedAndAnUnloadedGraphIsFreed) {
  LoadJson(R"({ "name": "t", "objects": [
    { "name": "Paths", "children": [
      { "name": "A", "components": [ { "type": "PathNode",
          "nodeConnections": [ { "ref": "Paths/B" }, { "ref": "Paths/C" } ] } ] },
      { "name": "B", "position": [1, 0], "components": [ { "type": "PathNode", "nodeConnections": [ { "ref": "Paths/A" } ] } ] },
      { "name": "C", "position": [0, 1, 1], "components": [ { "type": "PathNode", "nodeConnections": [ { "ref": "Paths/A" } ] } ] } ] },
    { "name": "Walker", "components": [ { "type": "PathManager", "pathNodeGroup": { "ref": "Paths" } } ] } ] })");
  auto a = world->Find("Paths/A")->Get<PathNode>();
  auto pm = world->Find("Walker")->Get<PathManager>();
  Destroy(*world->Find("Paths/B"));
  Step();
  EXPECT_EQ(NameOf(pm->GetFreshNode(a, {})), "C");
  EXPECT_EQ(NameOf(pm->GetFreshNode(a, {}, Vec2{1, 0})), "C");

  // Nodes that list each other must not keep each other alive once their scene is gone.
  std::weak_ptr<PathNode> watched = a.Shared();
  a.Reset();
  pm.Reset();
  LoadJson(R"({ "name": "u", "objects": [] })");
  // The engine frees an unloaded tree at a periodic sweep once nothing outside holds it: the
  // walker (holding the node list) goes at the first, the graph at the second.
  Step(601);
  EXPECT_TRUE(watched.expired());
}

TEST_F(PathChoiceTest, SceneFilesSetRolesAndConnectionsByName) {
  LoadJson(R"({ "name": "t", "objects": [
    { "name": "Paths", "children": [
      { "name": "Door", "position": [2, 0], "components": [
        { "type": "PathNode", "specialAttribute": "FRONT_DOOR", "stayTimeMin": 1, "stayTimeMax": 2,
          "nodeConnections": [ { "ref": "Paths/Hall" } ] } ] },
      { "name": "Hall", "position": [6, 0], "components": [
        { "type": "PathNode", "nodeConnections": [ { "ref": "Paths/Door" } ] } ] } ] },
    { "name": "Walker", "position": [5, 0], "components": [
      { "type": "PathManager", "pathNodeGroup": { "ref": "Paths" } } ] } ] })");
  auto pm = world->Find("Walker")->Get<PathManager>();
  ASSERT_EQ(pm->nodeList.size(), 2u);
  auto door = pm->nodeList[0];
  EXPECT_EQ(door->specialAttribute, ATTR::FRONT_DOOR);
  EXPECT_FLOAT_EQ(door->stayTimeMax, 2);
  EXPECT_EQ(NameOf(pm->GetClosestNode()), "Hall");
  EXPECT_EQ(NameOf(pm->GetFreshNode({}, {}, Vec2{0, 0})), "Door");
}

}  // namespace
}  // namespace dw::test
