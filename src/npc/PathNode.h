// PathNode: one waypoint of a level's hand-made walking graph. The characters do not path-find;
// they step from node to node along `nodeConnections` (see PathManager). The node's position is
// its scene object's position.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Enum.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace dw {

class PathNode;

// A connection to another node. It does not keep that node alive: a graph is full of cycles
// (A lists B, B lists A), and owning links would keep a whole unloaded graph in memory.
class NodeLink {
 public:
  NodeLink() = default;
  NodeLink(const Ref<PathNode>& node) : node_(node.Shared()) {}  // NOLINT: a link is made from a node
  // The node, or none once it has been removed or freed.
  Ref<PathNode> Get() const;
  explicit operator bool() const { return static_cast<bool>(Get()); }
  bool operator==(const Ref<PathNode>& node) const { return node_.lock().get() == node.Get(); }

 private:
  std::weak_ptr<PathNode> node_;
};

class PathNode : public Behaviour {
 public:
  // The node's role for the characters' goals.
  DW_NESTED_ENUM(ATTR, int, NONE = 0, FRONT_DOOR = 1, BED = 2, CAVE = 3);

  // Where one may go from here, in the order that breaks ties. Need not be symmetric.
  std::vector<NodeLink> nodeConnections;
  // Linger bounds in seconds; a character draws uniformly in [min, max]. min <= 0: walk straight on.
  float stayTimeMin = 0;
  float stayTimeMax = 0;
  float lastVisitedTime = 0;  // bookkeeping only; nothing reads it
  ATTR specialAttribute = ATTR::NONE;

  static void Describe(TypeBuilder<PathNode>& t);
  Vec3 Position() const;
};

inline Ref<PathNode> NodeLink::Get() const { return Ref<PathNode>(node_.lock()); }

}  // namespace dw
