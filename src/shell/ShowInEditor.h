// ShowInEditor: marks authoring aids (markers, guides) that must not be seen in the game; the
// object switches itself off as soon as it is created.
#pragma once
#include "platform/Behaviour.h"
#include "platform/Describe.h"

namespace dw {

class ShowInEditor : public Behaviour {
 public:
  static void Describe(TypeBuilder<ShowInEditor>&) {}
  void Created() override { Object().SetActive(false); }
};

}  // namespace dw
