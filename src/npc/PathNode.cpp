#include "npc/PathNode.h"

#include "platform/SceneObject.h"

namespace dw {

void PathNode::Describe(TypeBuilder<PathNode>& t) {
  t.Field("nodeConnections", &PathNode::nodeConnections)
      .Field("stayTimeMin", &PathNode::stayTimeMin)
      .Field("stayTimeMax", &PathNode::stayTimeMax)
      .Field("lastVisitedTime", &PathNode::lastVisitedTime)
      .Field("specialAttribute", &PathNode::specialAttribute);
}

Vec3 PathNode::Position() const { return Object().Position(); }

}  // namespace dw
