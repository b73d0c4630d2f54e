// ToggleVolume: a trigger area that switches a list of objects on or off (roofs and walls that
// hide when the dog walks outside, for instance).
#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace dw {

class ToggleVolume : public Behaviour {
 public:
  std::vector<Ref<SceneObject>> triggerList;
  bool triggerActive = false;  // the active flag the listed objects receive

  static void Describe(TypeBuilder<ToggleVolume>& t);
  void TriggerEntered(const Contact&) override;
};

}  // namespace dw
