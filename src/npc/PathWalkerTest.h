// PathWalkerTest: a stand-in character for test scenes. It walks its PathManager's graph with the
// shared NpcWalker rules: first towards each of `goalNodes` in turn, then wandering. Where a node
// lets it linger it says the next of `lines` and thinks of the next of `thoughts`, so a headless
// run shows walking, lingering and both bubbles. Each event is logged with its frame.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "dog/ItemType.h"
#include "npc/NpcWalker.h"
#include "npc/TextBubble.h"
#include "npc/ThoughtBubble.h"
#include "platform/Describe.h"
#include "platform/Enum.h"

namespace dw {

class PathWalkerTest : public NpcWalker {
 public:
  DW_NESTED_ENUM(STATES, int, IDLE = 0, WALKING = 1);

  std::vector<Ref<PathNode>> goalNodes;  // visited in order before wandering
  std::vector<std::string> lines;        // said in turn at lingering nodes (wrapping)
  std::vector<ITEM_TYPE> thoughts;       // thought in turn at lingering nodes (wrapping)
  float lineTime = 2;                    // seconds each line stays up
  Ref<TextBubble> textBubble;
  Ref<ThoughtBubble> thoughtBubble;

  STATES currentState = STATES::IDLE;
  float currentStateTime = 0;
  int goalIndex = 0;
  int lineIndex = 0;
  int thoughtIndex = 0;

  static void Describe(TypeBuilder<PathWalkerTest>& t);
  void Started() override;
  void FrameUpdate() override;
  // Name of the item kind whose picture the thought bubble shows ("" when none is shown).
  std::string ShownThought() const;

 private:
  void SetState(STATES newState);
  void GetNextPathNode();
  void GetNextNodeWalking();
  void Arrive();
  void Linger();
  void HideThought();
  void Note(const std::string& what) const;
};

}  // namespace dw
