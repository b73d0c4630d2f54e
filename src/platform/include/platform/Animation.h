// AnimationController: plays sprite-frame animations from assets/animations/NAME.json on the
// Sprite of its object (or `target`). States have frame lists, a frame rate and a loop flag;
// transitions fire on truth, number and trigger parameters. Unknown parameter or state names are
// ignored with one log line each, so incomplete content never stops the game.
//
// Each frame, after every FrameUpdate, the animation system advances every active controller by
// the scaled frame delta (unscaled with useUnscaledTime): it takes at most one transition, then
// shows the current state's frame. A state entered this frame (by Play or a transition) starts at
// normalized time 0.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Sprite.h"

namespace dw {

struct AnimationDefinition;

class AnimationController : public Behaviour {
 public:
  std::string controller;        // file name under assets/animations without ".json"
  Ref<Sprite> target;            // default: the Sprite on the same object
  float speed = 1;               // multiplies every state's own speed
  bool useUnscaledTime = false;  // keep playing while the game's time scale is 0

  static void Describe(TypeBuilder<AnimationController>& t);
  void SetFlag(const std::string& name, bool value);
  void SetNumber(const std::string& name, float value);
  void SetTrigger(const std::string& name);
  void Play(const std::string& state);
  // Progress through the current state: 0 at its start, 1 at the end of one pass (grows past 1
  // while a looping state repeats; stays at 1 or more once a non-looping one has finished).
  float NormalizedTime() const;
  const std::string& CurrentState() const;
  // Current parameter values (false / 0 for unknown names, logged like the setters).
  bool GetFlag(const std::string& name);
  float GetNumber(const std::string& name);

  // One frame of the controller, dt seconds (already scaled); the animation system calls it.
  void Advance(float dt);
  void Created() override;
  static void ResetStatics();

 private:
  bool Ready();
  int Param(const std::string& name, int kind, const char* want);
  void Enter(int state);
  void ShowFrame();
  void Warn(const std::string& key, const std::string& line) const;
  void OpPlay(std::string state) { Play(state); }
  void OpSetTrigger(std::string name) { SetTrigger(name); }

  std::shared_ptr<const AnimationDefinition> def_;
  bool loadTried_ = false;
  int state_ = -1;
  float time_ = 0;  // seconds in the current state, speeds applied
  bool enteredThisFrame_ = false;
  std::vector<float> values_;  // per parameter: flag 0/1, number, trigger 0/1
};

}  // namespace dw
