// DogHead: a second trigger area kept just in front of the dog's head, so the muzzle picks items
// up as well as the body. It moves in its late update, after the dog's frame update has set the
// frame's step.
#pragma once
#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Ref.h"

namespace dw {

class PlayerDog;

class DogHead : public Behaviour {
 public:
  Ref<PlayerDog> playerOwner;

  static void Describe(TypeBuilder<DogHead>& t);
  void LateFrameUpdate() override;
  void TriggerEntered(const Contact& other) override;
};

}  // namespace dw
