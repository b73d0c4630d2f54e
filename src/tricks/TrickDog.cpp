/*
 * Turns each trick call into an animation state played on the controller that Started finds on the
 * same object.
 */
#include "tricks/TrickDog.h"

#include "platform/Animation.h"
#include "platform/SceneObject.h"
#include "platform/TypeBuilder.h"
#include "shell/HudGroupObj.h"

namespace dw {

void TrickDog::Describe(TypeBuilder<TrickDog>& t) {
  t.Op("PlayJump", &TrickDog::PlayJump)
      .Op("PlaySit", &TrickDog::PlaySit)
      .Op("PlayCrawl", &TrickDog::PlayCrawl)
      .Op("PlayRoll", &TrickDog::PlayRoll)
      .Op("PlayBark", &TrickDog::PlayBark);
}

void TrickDog::Started() { animator = Object().Get<AnimationController>(); }

// The sound does not depend on the animator, so a dog without a controller is still heard, while
// Play quietly does nothing.
void TrickDog::PlayBark() {
  if (HudGroupObj::staticThis) HudGroupObj::staticThis->PlaySoundDogBarkSingleTricks();
  Play("trickDogBark");
}

void TrickDog::Play(const std::string& state) {
  if (animator) animator->Play(state);
}

}  // namespace dw
