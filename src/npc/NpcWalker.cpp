/*
 * Moves a character over a graph of nodes one leg at a time. A node chosen through the PathManager
 * goes to AimAt, which makes it both the target and the newest visit; BeginLeg then sets a time
 * budget, and WalkStep runs once a frame until it returns true. Aiming must come before BeginLeg,
 * which measures to the stored target position.
 */
#include "npc/NpcWalker.h"

#include "npc/PathManager.h"
#include "npc/PathNode.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace dw {

void NpcWalker::TakePathManager() {
  pathManager = Object().Get<PathManager>();
  if (pathManager) pathManager->owner = ObjectRef();
}

void NpcWalker::ApplyDepthRule() {
  Vec3 p = Object().Position();
  Object().SetPosition({p.x, p.y, p.y});
}

void NpcWalker::AddNewVisitedNode(Ref<PathNode> newNode) {
  if (visitedNodeList.empty()) return;  // a scene may give no memory at all
  // Shifts from the back so no entry is overwritten before it is copied: [A, B, C] given D becomes
  // [D, A, B].
  for (size_t i = visitedNodeList.size() - 1; i > 0; --i) visitedNodeList[i] = visitedNodeList[i - 1];
  visitedNodeList[0] = std::move(newNode);
}

void NpcWalker::ClearVisitedNodes() {
  // Empties the slots but keeps their number, since the length is the memory.
  for (auto& e : visitedNodeList) e.Reset();
}

Ref<PathNode> NpcWalker::NextNodeTowards(Vec2 goal) const {
  if (!pathManager) return {};
  return pathManager->GetFreshNode(targetNode, visitedNodeList, goal);
}

Ref<PathNode> NpcWalker::NextNodeWandering() const {
  if (!pathManager) return {};
  return pathManager->GetFreshNode(targetNode, visitedNodeList);
}

void NpcWalker::AimAt(Ref<PathNode> node) {
  if (!node) return;
  targetNode = node;
  targetMovePos = node->Position();
  AddNewVisitedNode(node);
}

void NpcWalker::AimAtClosestNode() {
  if (pathManager) AimAt(pathManager->GetClosestNode());
}

void NpcWalker::BeginLeg() {
  startMovePos = Object().Position();
  float distance = Vec3::Distance(startMovePos, targetMovePos);
  // A standing character (speed 0 from the scene) would otherwise never finish its leg.
  walkTime = walkSpeed > 0 ? distance / walkSpeed : 0;
}

bool NpcWalker::WalkStep(float stateTime) {
  Vec3 p = Object().Position();
  float d = Vec2::Distance(targetMovePos.XY(), p.XY());
  // The time limit also ends a leg when a long frame steps over the node: at speed 3, a 0.1 s
  // frame moves 0.3, well past the 0.05 radius.
  if (!(d > kArriveRadius && stateTime < walkTime)) return true;
  Vec2 dir = (targetMovePos.XY() - p.XY()).Normalized();
  SetFacing(dir);
  moveVec = dir * (walkSpeed * Time::Delta());
  Object().SetPosition({p.x + moveVec.x, p.y + moveVec.y, p.z});
  return false;
}

bool NpcWalker::DrawStayTime() {
  if (!targetNode || targetNode->stayTimeMin <= 0) return false;
  standingIdleTime = Random::Range(targetNode->stayTimeMin, targetNode->stayTimeMax);
  return true;
}

void NpcWalker::StandStill() {
  moveVec = {};
  SetWalkingFlag(false);
}

void NpcWalker::SetWalkingFlag(bool walking) {
  if (animator) animator->SetFlag("isWalking", walking);
}

// Has no target and no end of its own, so the caller decides when to stop.
void NpcWalker::LeaveStep() {
  Vec2 dir{-1, 0};
  SetFacing(dir);
  moveVec = dir * (walkSpeed * Time::Delta());
  Vec3 p = Object().Position();
  Object().SetPosition({p.x + moveVec.x, p.y + moveVec.y, p.z});
}

void NpcWalker::SetFacing(Vec2 dir) {
  if (!animator) return;
  animator->SetNumber("speedX", dir.x);
  animator->SetNumber("speedY", dir.y);
}

}  // namespace dw
