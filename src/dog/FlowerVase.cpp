/*
 * Swaps bunches in two timed steps: AddFlowers stores an index and empties the vase, then
 * FrameUpdate shows the chosen bunch after 0.7 seconds. SetState restarts the timer at each
 * change.
 */
#include "dog/FlowerVase.h"

#include "platform/Time.h"
#include "platform/TypeBuilder.h"

namespace dw {

void FlowerVase::Describe(TypeBuilder<FlowerVase>& t) { t.Field("flowerList", &FlowerVase::flowerList); }

void FlowerVase::AddFlowers(ITEM_TYPE newFlowers) {
  switch (newFlowers) {
    case ITEM_TYPE::FLOWERS1: newflowersIndex = 0; break;
    case ITEM_TYPE::FLOWERS2: newflowersIndex = 1; break;
    case ITEM_TYPE::FLOWERS3: newflowersIndex = 2; break;
    // Other item types leave the vase as it is.
    default: return;
  }
  // A second bunch within the 0.7 seconds replaces the index and restarts the wait, so only the
  // later one appears.
  SetState(STATES::REMOVE_FLOWERS);
}

void FlowerVase::SetState(STATES newState) {
  currentStateTime = 0;
  currentState = newState;
  if (newState == STATES::REMOVE_FLOWERS) {
    for (auto& f : flowerList)
      if (f) f->SetActive(false);
  } else if (newState == STATES::ADD_FLOWERS) {
    // A vase authored with fewer than three bunches shows nothing rather than reading past the list.
    if (newflowersIndex >= 0 && static_cast<size_t>(newflowersIndex) < flowerList.size() &&
        flowerList[static_cast<size_t>(newflowersIndex)])
      flowerList[static_cast<size_t>(newflowersIndex)]->SetActive(true);
  }
}

void FlowerVase::FrameUpdate() {
  currentStateTime += Time::Delta();
  if (currentState == STATES::REMOVE_FLOWERS && currentStateTime > 0.7f) SetState(STATES::ADD_FLOWERS);
}

}  // namespace dw
