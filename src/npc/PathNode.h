// PathNode: one waypoint of a level's hand-made walking graph. The characters do not path-find;
// they step from node to node along `nodeConnections` (see PathManager). The node's position is
// its scene object's position.
#pragma once
#include <utility>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Enum.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace dw {

class PathNode : public Behaviour {
 public:
  // The node's role for the characters' goals.
  enum class ATTR : int { NONE = 0, FRONT_DOOR = 1, BED = 2, CAVE = 3 };

  // Where one may go from here, in the order that breaks ties. Need not be symmetric.
  std::vector<Ref<PathNode>> nodeConnections;
  // Linger bounds in seconds; a character draws uniformly in [min, max]. min <= 0: walk straight on.
  float stayTimeMin = 0;
  float stayTimeMax = 0;
  float lastVisitedTime = 0;  // bookkeeping only; nothing reads it
  ATTR specialAttribute = ATTR::NONE;

  static void Describe(TypeBuilder<PathNode>& t);
  Vec3 Position() const;
};

template <>
struct EnumNames<PathNode::ATTR> {
  static constexpr std::pair<PathNode::ATTR, const char*> entries[] = {{PathNode::ATTR::NONE, "NONE"},
                                                                       {PathNode::ATTR::FRONT_DOOR, "FRONT_DOOR"},
                                                                       {PathNode::ATTR::BED, "BED"},
                                                                       {PathNode::ATTR::CAVE, "CAVE"}};
};

}  // namespace dw
