// TrickDog: the big dog figure of the trick scenes, which performs the trick the player pressed.
// Each trick animation returns to the idle pose by itself (the animation file's transitions).
#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Ref.h"

namespace dw {

class AnimationController;

class TrickDog : public Behaviour {
 public:
  Ref<AnimationController> animator;

  static void Describe(TypeBuilder<TrickDog>& t);
  void Started() override;

  void PlayJump() { Play("trickDogJump"); }
  void PlaySit() { Play("trickDogSit"); }
  void PlayCrawl() { Play("trickDogCrawl"); }
  void PlayRoll() { Play("trickDogRoll"); }
  // The only trick with a sound of its own.
  void PlayBark();

 private:
  void Play(const std::string& state);
};

}  // namespace dw
