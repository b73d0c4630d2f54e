// ThoughtBubble: the cloud over a character showing the picture of the item it worries about.
// Its direct children are the pictures, child i for ITEM_TYPE value i; the cloud art sits on the
// bubble object itself. The character shows and hides the bubble object and plays the sounds.
#pragma once
#include <vector>

#include "dog/ItemType.h"
#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace dw {

class ThoughtBubble : public Behaviour {
 public:
  std::vector<Ref<SceneObject>> itemList;  // the pictures by item kind, built on first use
  bool doInit = true;                      // itemList not built yet

  static void Describe(TypeBuilder<ThoughtBubble>& t);
  // Shows only the picture for itemType; a kind without a picture (NONE) hides the whole bubble.
  void SetItemType(ITEM_TYPE itemType);

 private:
  void DoInit();
};

}  // namespace dw
