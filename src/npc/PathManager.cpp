/*
 * Holds the nodes of a walking graph and answers which one a character should head for next.
 * Created gathers them from the direct children of pathNodeGroup, and the closest-node search runs
 * over that list. Both forms of GetFreshNode instead follow the current node's own links, and fall
 * back on the closest node when there is no current one. An empty result means there is nowhere to
 * go, so callers must test for it.
 */
#include "npc/PathManager.h"

#include <algorithm>

#include "npc/PathNode.h"
#include "platform/Log.h"
#include "platform/TypeBuilder.h"

namespace dw {

namespace {
constexpr float kFarAway = 9999;

bool Contains(const std::vector<Ref<PathNode>>& list, const Ref<PathNode>& node) {
  // Unset entries are skipped because a visited list holds empty slots until enough nodes have
  // been chosen.
  return std::any_of(list.begin(), list.end(), [&](const Ref<PathNode>& e) { return e.IsSet() && e == node; });
}
}  // namespace

void PathManager::Describe(TypeBuilder<PathManager>& t) {
  t.Field("pathNodeGroup", &PathManager::pathNodeGroup)
      .Field("nodeStart", &PathManager::nodeStart)
      .Field("owner", &PathManager::owner);
}

void PathManager::Created() {
  nodeList.clear();
  if (!pathNodeGroup) return;
  nodeList.reserve(pathNodeGroup->ChildCount());
  for (size_t i = 0; i < pathNodeGroup->ChildCount(); ++i) {
    auto child = pathNodeGroup->Child(i);
    if (auto node = child->Get<PathNode>()) {
      nodeList.push_back(node);
    } else {
      // A stray child would otherwise be a hole every query has to step around.
      Log::Write("PathManager: " + child->Path() + " is not a PathNode and is left out of the graph");
    }
  }
}

Vec3 PathManager::OwnerPosition() const {
  // The manager sits on its character's object, so that object stands in until `owner` is set.
  return owner.IsSet() ? owner->Position() : Object().Position();
}

// Drops links that yield no node, so callers can dereference every entry.
std::vector<Ref<PathNode>> PathManager::Neighbours(const PathNode& node) {
  std::vector<Ref<PathNode>> out;
  for (auto& link : node.nodeConnections)
    if (auto n = link.Get()) out.push_back(n);
  return out;
}

Ref<PathNode> PathManager::GetClosestNode() const {
  Ref<PathNode> best;
  float bestDistance = kFarAway;
  Vec3 from = OwnerPosition();
  for (auto& node : nodeList) {
    if (!node) continue;
    float d = Vec3::Distance(node->Position(), from);
    // The strict comparison keeps the earlier node on a tie, and a node 9999 or more away is never
    // chosen.
    if (d < bestDistance) {
      best = node;
      bestDistance = d;
    }
  }
  return best;
}

// Looks only one link ahead: with neighbours 4 and 7 from the goal it returns the one at 4, even
// if the current node is nearer.
Ref<PathNode> PathManager::GetFreshNode(Ref<PathNode> currentNode, const std::vector<Ref<PathNode>>& visitedList,
                                        Vec2 targetPos) const {
  (void)visitedList;
  if (!currentNode) currentNode = GetClosestNode();
  if (!currentNode) return {};
  auto neighbours = Neighbours(*currentNode);
  if (neighbours.empty()) return {};  // a dead end has no next node; the caller stays put
  Ref<PathNode> best;
  float bestDistance = kFarAway;
  for (auto& n : neighbours) {
    float d = Vec2::Distance(n->Position().XY(), targetPos);
    if (d < bestDistance) {
      best = n;
      bestDistance = d;
    }
  }
  // No neighbour was nearer than kFarAway, so the first link serves.
  return best ? best : neighbours.front();
}

// Takes the first unvisited neighbour in link order, so the order of a node's links shapes the
// route. With visits [C, B, A] and neighbours B and C, none is fresh; the backward search passes
// A, which is not linked, and returns B.
Ref<PathNode> PathManager::GetFreshNode(Ref<PathNode> currentNode,
                                        const std::vector<Ref<PathNode>>& visitedList) const {
  if (!currentNode) currentNode = GetClosestNode();
  if (!currentNode) return {};
  auto neighbours = Neighbours(*currentNode);
  if (neighbours.empty()) return {};
  for (auto& n : neighbours)
    if (!Contains(visitedList, n)) return n;
  // Every neighbour was seen recently: go back to the one seen longest ago (entry 0 is newest).
  for (auto it = visitedList.rbegin(); it != visitedList.rend(); ++it)
    if (it->IsSet() && Contains(neighbours, *it)) return *it;
  return neighbours.front();
}

Ref<PathNode> PathManager::GetNextVisitNode(Ref<PathNode> currentNode) const {
  (void)currentNode;
  return nodeList.empty() ? Ref<PathNode>() : nodeList.front();
}

}  // namespace dw
