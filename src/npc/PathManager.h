// PathManager: a character's view of its level's waypoint graph. It sits on the character's own
// scene object and answers "which node next?" by greedy rules; it keeps no state besides the
// node list (the character keeps its own list of recently visited nodes).
#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace dw {

class PathNode;

class PathManager : public Behaviour {
 public:
  Ref<SceneObject> pathNodeGroup;       // parent whose direct children are the graph's nodes
  std::vector<Ref<PathNode>> nodeList;  // built at creation, in child order
  Ref<PathNode> nodeStart;              // authored, unused by the rules
  Ref<SceneObject> owner;               // the character; distances are measured from it

  static void Describe(TypeBuilder<PathManager>& t);
  void Created() override;

  // The node nearest (3D, depth included) to `owner`; ties go to the earlier node. None when the
  // graph is empty or every node is 9999 or more away.
  Ref<PathNode> GetClosestNode() const;
  // Heading for a goal: the neighbour of currentNode nearest (2D) to targetPos, even when it is
  // farther from the goal than currentNode. visitedList plays no part.
  Ref<PathNode> GetFreshNode(Ref<PathNode> currentNode, const std::vector<Ref<PathNode>>& visitedList,
                             Vec2 targetPos) const;
  // Wandering: the first neighbour not in visitedList, else the neighbour visited longest ago.
  Ref<PathNode> GetFreshNode(Ref<PathNode> currentNode, const std::vector<Ref<PathNode>>& visitedList) const;
  Ref<PathNode> GetNextVisitNode(Ref<PathNode> currentNode) const;

 private:
  Vec3 OwnerPosition() const;
  // Live neighbours of a node; removed or unset entries are skipped.
  static std::vector<Ref<PathNode>> Neighbours(const PathNode& node);
};

}  // namespace dw
