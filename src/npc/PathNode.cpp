/*
 * Lets scene files describe a waypoint: the codec turns an object reference into a NodeLink, and
 * Describe registers the fields that a scene may set.
 */
#include "npc/PathNode.h"

#include "platform/SceneObject.h"
#include "platform/TypeBuilder.h"

namespace dw {

// Scene files write a connection like any component reference: { "ref": "Paths/Hall" }.
template <>
struct FieldCodec<NodeLink> {
  static constexpr const char* name = "component reference";
  static void Read(const Json& j, NodeLink& out, LoadContext& ctx) {
    // The callback writes through a reference to out, so the link must stay at the same address
    // until the callback has run.
    ReadObjectRef(
        j,
        [&out](Ref<SceneObject> r, LoadContext& at) {
          if (!r) {
            out = {};
            return;
          }
          auto node = r->Get<PathNode>();
          if (!node) at.Fail("object '" + r->Path() + "' has no PathNode");
          out = NodeLink(node);
        },
        ctx);
  }
};

void PathNode::Describe(TypeBuilder<PathNode>& t) {
  t.Field("nodeConnections", &PathNode::nodeConnections)
      .Field("stayTimeMin", &PathNode::stayTimeMin)
      .Field("stayTimeMax", &PathNode::stayTimeMax)
      .Field("lastVisitedTime", &PathNode::lastVisitedTime)
      .Field("specialAttribute", &PathNode::specialAttribute);
}

Vec3 PathNode::Position() const { return Object().Position(); }

}  // namespace dw
