// ToggleVolume: a trigger area that switches a list of objects on or off (roofs and walls that
// hide when the dog walks outside, for instance).
#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"

namespace dw {

class ToggleVolume : public Behaviour {
 public:
  std::vector<Ref<SceneObject>> triggerList;
  bool triggerActive = false;  // the active flag the listed objects receive

  static void Describe(TypeBuilder<ToggleVolume>& t) {
    t.Field("triggerList", &ToggleVolume::triggerList).Field("triggerActive", &ToggleVolume::triggerActive);
  }
  void TriggerEntered(const Contact&) override {
    for (auto& o : triggerList)
      if (o) o->SetActive(triggerActive);
  }
};

}  // namespace dw
