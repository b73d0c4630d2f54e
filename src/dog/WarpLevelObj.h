// WarpLevelObj: a trigger area that takes the dog to another scene at once, arriving at the door
// of that scene whose tag is the tag of warpInPoint.
#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace dw {

class WarpLevelObj : public Behaviour {
 public:
  std::string nextScene;
  Ref<SceneObject> warpInPoint;

  static void Describe(TypeBuilder<WarpLevelObj>& t);
  void TriggerEntered(const Contact& other) override;
};

}  // namespace dw
