// LoadWatcher: an object (typically a "please wait" cover) that switches itself off once both
// household characters of the scene have been started.
#pragma once
#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Ref.h"

namespace dw {

class GrantNPC;
class IrisNPC;

class LoadWatcher : public Behaviour {
 public:
  Ref<IrisNPC> irisNPC;
  Ref<GrantNPC> grantNPC;

  static void Describe(TypeBuilder<LoadWatcher>& t);
  void FrameUpdate() override;
};

}  // namespace dw
