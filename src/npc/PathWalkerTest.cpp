/*
 * Drives a test character through two states. WALKING steps the current leg until Arrive, which
 * either enters IDLE with a line and a thought or starts the next leg at once; IDLE ends after
 * standingIdleTime and asks for another leg. SetState zeroes currentStateTime, the clock that both
 * the leg and the pause are measured against.
 */
#include "npc/PathWalkerTest.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/TypeBuilder.h"

namespace dw {

void PathWalkerTest::Describe(TypeBuilder<PathWalkerTest>& t) {
  DescribeWalking(t);
  t.Field("goalNodes", &PathWalkerTest::goalNodes)
      .Field("lines", &PathWalkerTest::lines)
      .Field("thoughts", &PathWalkerTest::thoughts)
      .Field("lineTime", &PathWalkerTest::lineTime)
      .Field("textBubble", &PathWalkerTest::textBubble)
      .Field("thoughtBubble", &PathWalkerTest::thoughtBubble);
}

void PathWalkerTest::Note(const std::string& what) const {
  Log::Write(Object().Name() + " " + what + " at frame " + std::to_string(Time::Frame()));
}

void PathWalkerTest::Started() {
  TakePathManager();
  if (textBubble) textBubble->Object().SetActive(false);
  HideThought();
  // Start from wherever it stands: the nearest node counts as visited and the first leg leaves it.
  SetState(STATES::WALKING);
  // Needs the manager taken above, and must precede GetNextNodeWalking, which chooses among the
  // neighbours of the targetNode set here.
  AimAtClosestNode();
  GetNextNodeWalking();
}

void PathWalkerTest::SetState(STATES newState) {
  currentState = newState;
  currentStateTime = 0;
  switch (newState) {
    case STATES::IDLE:
      StandStill();
      break;
    case STATES::WALKING:
      SetWalkingFlag(true);
      break;
  }
}

void PathWalkerTest::GetNextPathNode() {
  if (goalIndex < static_cast<int>(goalNodes.size()) && goalNodes[goalIndex])
    AimAt(NextNodeTowards(goalNodes[goalIndex]->Position().XY()));
  else
    AimAt(NextNodeWandering());
}

void PathWalkerTest::GetNextNodeWalking() {
  SetState(STATES::WALKING);
  // AimAt ignores an unset node and leaves targetNode alone, so an unchanged target after the
  // choice means that no next node was found.
  auto from = targetNode;
  GetNextPathNode();
  if (!targetNode || targetNode == from) {
    // Nowhere to go from here (no graph, or a node without neighbours): stand and try again.
    standingIdleTime = 1;
    SetState(STATES::IDLE);
    return;
  }
  BeginLeg();
  SetState(STATES::WALKING);
  Note("walks to " + targetNode->Object().Name());
}

void PathWalkerTest::Arrive() {
  Note("reached " + targetNode->Object().Name());
  // Only an arrival advances the goal. A walker that starts beside its first goal therefore leaves
  // it and has to come back before that goal counts.
  if (goalIndex < static_cast<int>(goalNodes.size()) && targetNode == goalNodes[goalIndex]) ++goalIndex;
  // DrawStayTime has already set standingIdleTime when it returns true, so IDLE starts with this
  // node's own pause.
  if (DrawStayTime()) {
    SetState(STATES::IDLE);
    Linger();
  } else {
    GetNextNodeWalking();
  }
}

void PathWalkerTest::Linger() {
  if (textBubble && !lines.empty()) {
    // The counter keeps growing and the remainder wraps it: with 3 lines, index 4 gives lines[1].
    // Thoughts have their own counter, so lists of different lengths drift apart.
    const std::string& line = lines[lineIndex % lines.size()];
    ++lineIndex;
    textBubble->SetText(line, lineTime);
    Note("says \"" + line + "\"");
  }
  if (thoughtBubble && !thoughts.empty()) {
    ITEM_TYPE item = thoughts[thoughtIndex % thoughts.size()];
    ++thoughtIndex;
    thoughtBubble->Object().SetActive(true);
    thoughtBubble->SetItemType(item);
    Note("thinks of " + EnumName(item));
  }
}

void PathWalkerTest::HideThought() {
  if (thoughtBubble) thoughtBubble->Object().SetActive(false);
}

std::string PathWalkerTest::ShownThought() const {
  if (!thoughtBubble) return "";
  auto& pictures = thoughtBubble->itemList;
  // A picture's position in itemList is read as its ITEM_TYPE value, so the list must follow the
  // enum's numbering. The first active picture wins.
  for (size_t i = 0; i < pictures.size(); ++i)
    if (pictures[i] && pictures[i]->ActiveSelf()) return EnumName(static_cast<ITEM_TYPE>(i));
  return "";
}

void PathWalkerTest::FrameUpdate() {
  ApplyDepthRule();
  currentStateTime += Time::Delta();
  switch (currentState) {
    case STATES::WALKING:
      if (WalkStep(currentStateTime)) Arrive();
      break;
    case STATES::IDLE:
      if (currentStateTime > standingIdleTime) {
        // The thought has no timer here and must be hidden by hand, while the text bubble closes
        // itself after lineTime.
        HideThought();
        GetNextNodeWalking();
      }
      break;
  }
}

}  // namespace dw
