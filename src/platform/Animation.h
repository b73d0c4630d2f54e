// AnimationController: plays sprite-frame animations from assets/animations/NAME.json on the
// Sprite of its object (or `target`). States have frame lists, a frame rate and a loop flag;
// transitions fire on truth, number and trigger parameters. Unknown parameter or state names are
// ignored with one log line each, so incomplete content never stops the game.
#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/Sprite.h"
#include "platform/TypeRegistry.h"

namespace dw {

class AnimationController : public Behaviour {
 public:
  std::string controller;  // file name under assets/animations without ".json"
  Ref<Sprite> target;      // default: the Sprite on the same object

  static void Describe(TypeBuilder<AnimationController>& t);
  void SetFlag(const std::string& name, bool value);
  void SetNumber(const std::string& name, float value);
  void SetTrigger(const std::string& name);
  void Play(const std::string& state);
  // Progress through the current state: 0 at its start, 1 at the end of one pass (grows past 1
  // while a looping state repeats; stays at 1 or more once a non-looping one has finished).
  float NormalizedTime() const;
  const std::string& CurrentState() const;
};

}  // namespace dw
