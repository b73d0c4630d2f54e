// FlowerVase: shows the bunch of flowers last brought to Iris. A new bunch first clears the vase
// for a moment, then appears.
#pragma once
#include <vector>

#include "dog/ItemType.h"
#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Enum.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace dw {

class FlowerVase : public Behaviour {
 public:
  DW_NESTED_ENUM(STATES, int, WAITING = 0, REMOVE_FLOWERS = 1, ADD_FLOWERS = 2);

  std::vector<Ref<SceneObject>> flowerList;  // bunches for FLOWERS1, FLOWERS2, FLOWERS3
  float currentStateTime = 0;
  STATES currentState = STATES::WAITING;
  int newflowersIndex = 0;

  static void Describe(TypeBuilder<FlowerVase>& t);
  void AddFlowers(ITEM_TYPE newFlowers);
  void FrameUpdate() override;

 private:
  void SetState(STATES newState);
};

}  // namespace dw
