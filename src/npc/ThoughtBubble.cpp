/*
 * Builds the picture list on the first SetItemType call, then each call hides all the pictures and
 * switches on the one at the item's index.
 */
#include "npc/ThoughtBubble.h"

#include "platform/TypeBuilder.h"

namespace dw {

void ThoughtBubble::Describe(TypeBuilder<ThoughtBubble>& t) { (void)t; }

void ThoughtBubble::DoInit() {
  if (!doInit) return;
  doInit = false;
  itemList.clear();
  itemList.reserve(Object().ChildCount());
  for (size_t i = 0; i < Object().ChildCount(); ++i) {
    auto child = Object().Child(i);
    child->SetActive(false);
    itemList.push_back(child);
  }
}

void ThoughtBubble::SetItemType(ITEM_TYPE itemType) {
  DoInit();
  for (auto& picture : itemList)
    if (picture) picture->SetActive(false);
  int index = static_cast<int>(itemType);
  if (index < 0 || index >= static_cast<int>(itemList.size())) {
    // A later kind with a picture does not switch this object back on; the caller has to.
    Object().SetActive(false);
    return;
  }
  if (itemList[index]) itemList[index]->SetActive(true);
}

}  // namespace dw
