// StoryPanel: one picture of a story scene, with an optional caption box and an optional
// animation. The sequencers turn panels on and off and read whether the animation has played.
#pragma once
#include "platform/Animation.h"
#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace dw {

class StoryPanel : public Behaviour {
 public:
  Ref<SceneObject> textBox;           // the caption box; may be absent
  float panelTime = 2.0f;             // seconds a panel without animation stays (timed sequencer)
  Ref<AnimationController> animator;  // fetched when the panel is turned on

  static void Describe(TypeBuilder<StoryPanel>& t);

  void TurnOn();
  void TurnOff();
  bool AnimEmpty() const { return !animator; }
  // The animation has nearly played through: the sequencer moves on just before its last frame ends.
  bool AnimDone() const;
};

}  // namespace dw
