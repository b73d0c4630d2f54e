// NpcWalker: the walking both household characters share. A character derives from it, keeps its
// own STATES machine and calls these operations from it: choose the next node, time and step one
// leg, stand, linger at a node, walk out of the front door. Movement sets positions directly every
// frame (no physics) and stops with the game time scale, since every step uses Time::Delta().
#pragma once
#include <vector>

#include "platform/Animation.h"
#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace dw {

class PathManager;
class PathNode;

class NpcWalker : public Behaviour {
 public:
  // A leg ends this close (2D, world units) to its node.
  static constexpr float kArriveRadius = 0.05f;

  Ref<PathManager> pathManager;  // the one on the character's own object, taken at first start
  // Recently chosen nodes, newest at index 0; the length is the memory (scenes may change it).
  std::vector<Ref<PathNode>> visitedNodeList = std::vector<Ref<PathNode>>(5);
  Ref<PathNode> targetNode;    // node of the current leg; after it, the node the character stands at
  Vec3 targetMovePos{};        // targetNode's position when it was chosen
  Vec3 startMovePos{};         // where the current leg began (recorded for debugging)
  float walkSpeed = 3;         // units per second
  float walkTime = 1;          // seconds budgeted for the current leg
  float standingIdleTime = 1;  // seconds to stand before the next leg
  Vec2 moveVec{};              // this frame's displacement; zero while standing
  Ref<AnimationController> animator;

  // Registers the walking fields a scene may set, for a derived character's Describe.
  template <class T>
  static void DescribeWalking(TypeBuilder<T>& t) {
    t.template Field<std::vector<Ref<PathNode>>>("visitedNodeList", &T::visitedNodeList)
        .template Field<float>("walkSpeed", &T::walkSpeed)
        .template Field<Ref<AnimationController>>("animator", &T::animator);
  }

  // ---- called from the character's own state machine ----

  // First start: take the PathManager on this object and make this object its owner.
  void TakePathManager();
  // First thing every frame: depth = y, so lower characters are drawn nearer.
  void ApplyDepthRule();
  // Remembers newNode as the newest visit; the oldest entry drops out.
  void AddNewVisitedNode(Ref<PathNode> newNode);
  void ClearVisitedNodes();
  // The next node from targetNode: towards a 2D goal, or wandering away from recent visits.
  // None when there is no graph or targetNode is a dead end.
  Ref<PathNode> NextNodeTowards(Vec2 goal) const;
  Ref<PathNode> NextNodeWandering() const;
  // Aims at node: targetNode, targetMovePos and the visited list. Ignored for none.
  void AimAt(Ref<PathNode> node);
  // Resume walking: aim at the node nearest to the character (it is not walked to, only counted
  // as visited and used as the start of the next choice).
  void AimAtClosestNode();
  // Times a leg from here to targetMovePos: startMovePos, walkTime = 3D distance / walkSpeed.
  void BeginLeg();
  // One frame of a leg; stateTime is the character's time in its walking state. Returns true when
  // the leg has ended (within kArriveRadius, or walkTime used up); the character is then not
  // moved onto the node.
  bool WalkStep(float stateTime);
  // Stay: draws standingIdleTime from targetNode's linger bounds. False (nothing drawn) for a
  // node that is walked straight past (stayTimeMin <= 0) or when there is no node.
  bool DrawStayTime();
  void StandStill();
  void SetWalkingFlag(bool walking);
  // One frame of the walk out of the front door: straight to smaller x at walkSpeed.
  void LeaveStep();

 private:
  void SetFacing(Vec2 dir);
};

}  // namespace dw
