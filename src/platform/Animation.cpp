/*
 * Runs a state machine that picks which sprite frame to show. The first use of a controller loads
 * its definition through Ready, copies the initial parameter values and enters the default state.
 * Setters only store values; Advance later moves time on, tests the transitions in list order
 * against those values and puts the resulting frame on the target. Play and transitions both go
 * through Enter, which restarts the clock. The index of a parameter in the definition is also its
 * index in values_.
 */
#include "platform/Animation.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/AnimationDefinition.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"
#include "platform/SceneObject.h"
#include "platform/TypeBuilder.h"
#include "platform/World.h"

namespace dw {

namespace {
// Keys of the lines already logged: each unknown name is reported once per animation file, not
// once per frame or per character using it.
std::set<std::string>& Warned() {
  static std::set<std::string> warned;
  return warned;
}
const char* KindName(AnimParamKind k) {
  return k == AnimParamKind::FLAG ? "flag" : k == AnimParamKind::NUMBER ? "number" : "trigger";
}
}  // namespace

void AnimationController::Describe(TypeBuilder<AnimationController>& t) {
  t.Field("controller", &AnimationController::controller)
      .Field("target", &AnimationController::target)
      .Field("speed", &AnimationController::speed)
      .Field("useUnscaledTime", &AnimationController::useUnscaledTime)
      .Op("Play", &AnimationController::OpPlay)
      .Op("SetTrigger", &AnimationController::OpSetTrigger);
}

// Controllers already loaded share ownership of their definition, so clearing the cache does not
// take it from them.
void AnimationController::ResetStatics() {
  Warned().clear();
  AnimationDefinition::ClearCache();
}

void AnimationController::Warn(const std::string& key, const std::string& line) const {
  // The insert succeeds only the first time a key is seen. The controller name is part of the key,
  // so the same missing name in two animation files is logged for each.
  if (Warned().insert(controller + "\n" + key).second) Log::Write(line);
}

bool AnimationController::Ready() {
  if (loadTried_) return def_ != nullptr;
  // Set before loading, so a failed load is not repeated every frame; later calls return false at
  // once.
  loadTried_ = true;
  if (!target) target = Object().Get<Sprite>();
  std::vector<std::string> dirs;
  if (World::Exists())
    if (SceneLoader* l = World::Current().Loader()) {
      for (auto& d : l->SceneDirs()) dirs.push_back(d + "/animations");
      dirs.push_back(l->AssetsDir() + "/animations");
    }
  std::string error;
  def_ = AnimationDefinition::Load(dirs, controller, error);
  if (!def_) {
    Warn("", "AnimationController: cannot play '" + controller + "' on " + Object().Path() + ": " + error);
    return false;
  }
  values_.clear();
  for (auto& p : def_->params) values_.push_back(p.initial);
  Enter(def_->defaultState);
  return true;
}

void AnimationController::Created() { Ready(); }

// Gives the parameter's index, or -1 when the definition is not loaded, the name is unknown or the
// kind differs. Callers must test for -1 before indexing values_.
int AnimationController::Param(const std::string& name, int kind, const char* want) {
  if (!Ready()) return -1;
  int i = def_->FindParam(name);
  if (i < 0) {
    Warn("param " + name, "AnimationController: no parameter '" + name + "' in '" + controller + "'");
    return -1;
  }
  if (static_cast<int>(def_->params[i].kind) != kind) {
    Warn("param " + name, "AnimationController: parameter '" + name + "' in '" + controller + "' is a " +
                              KindName(def_->params[i].kind) + ", not a " + want);
    return -1;
  }
  return i;
}

void AnimationController::SetFlag(const std::string& name, bool value) {
  int i = Param(name, static_cast<int>(AnimParamKind::FLAG), "flag");
  if (i >= 0) values_[i] = value ? 1.0f : 0.0f;
}

void AnimationController::SetNumber(const std::string& name, float value) {
  int i = Param(name, static_cast<int>(AnimParamKind::NUMBER), "number");
  if (i >= 0) values_[i] = value;
}

void AnimationController::SetTrigger(const std::string& name) {
  int i = Param(name, static_cast<int>(AnimParamKind::TRIGGER), "trigger");
  // Stays raised until a transition that tests it fires. Raising it twice before then still causes
  // only one move.
  if (i >= 0) values_[i] = 1;
}

bool AnimationController::GetFlag(const std::string& name) {
  int i = Param(name, static_cast<int>(AnimParamKind::FLAG), "flag");
  return i >= 0 && values_[i] != 0;
}

float AnimationController::GetNumber(const std::string& name) {
  int i = Param(name, static_cast<int>(AnimParamKind::NUMBER), "number");
  return i >= 0 ? values_[i] : 0.0f;
}

void AnimationController::Play(const std::string& state) {
  if (!Ready()) return;
  int s = def_->FindState(state);
  if (s < 0) {
    Warn("state " + state, "AnimationController: no state '" + state + "' in '" + controller + "'");
    return;
  }
  // Playing the state that is already current restarts it from its first frame.
  Enter(s);
}

void AnimationController::Enter(int state) {
  state_ = state;
  time_ = 0;
  // Makes the next Advance skip its time step, so a state started during FrameUpdate is still at
  // time 0 when that frame is shown.
  enteredThisFrame_ = true;
  ShowFrame();
}

float AnimationController::NormalizedTime() const {
  if (!def_ || state_ < 0) return 0;
  return time_ / def_->states[state_].Length();
}

const std::string& AnimationController::CurrentState() const {
  static const std::string none;
  return def_ && state_ >= 0 ? def_->states[state_].name : none;
}

void AnimationController::ShowFrame() {
  if (!target || state_ < 0) return;
  const AnimState& s = def_->states[state_];
  // A state without frames leaves the previous picture in place.
  if (s.frames.empty()) return;
  long n = static_cast<long>(s.frames.size());
  // At 8 frames a second, 0.75 seconds gives index 6. With 4 frames a looping state shows 6 % 4 =
  // 2, while a non-looping one holds the last, 3. Adding n keeps the index valid when a negative
  // speed drives time below 0: -1 becomes 3.
  long i = static_cast<long>(std::floor(time_ * s.frameRate));
  i = s.loop ? ((i % n) + n) % n : std::clamp(i, 0L, n - 1);
  if (target->sprite != s.frames[i]) target->sprite = s.frames[i];
}

void AnimationController::Advance(float dt) {
  if (!Ready()) return;
  if (!enteredThisFrame_) time_ += dt * speed * def_->states[state_].speed;
  enteredThisFrame_ = false;
  for (const AnimTransition& t : def_->transitions) {
    // A transition with a from state applies only in that state. A negative from applies in any
    // state, but skips the one it leads to unless toSelf is set; without that, a condition that
    // stays true would restart the state every frame.
    if (t.from >= 0 ? t.from != state_ : (t.to == state_ && !t.toSelf)) continue;
    // A negative exitTime means no waiting; 1 waits for one full pass.
    if (t.exitTime >= 0 && NormalizedTime() < t.exitTime) continue;
    // All conditions must hold, so a transition with none fires as soon as its exit time allows.
    bool holds = true;
    for (const AnimCondition& c : t.when) {
      float v = values_[c.param];
      switch (c.op) {
        case AnimCondition::Op::IS_TRUE: holds = v != 0; break;
        case AnimCondition::Op::IS_FALSE: holds = v == 0; break;
        case AnimCondition::Op::GREATER: holds = v > c.threshold; break;
        case AnimCondition::Op::LESS: holds = v < c.threshold; break;
        case AnimCondition::Op::TRIGGERED: holds = v != 0; break;
      }
      if (!holds) break;
    }
    if (!holds) continue;
    // Triggers are cleared only after every condition has held, so one tested by a blocked
    // transition stays raised for a later frame.
    for (const AnimCondition& c : t.when)
      if (c.op == AnimCondition::Op::TRIGGERED) values_[c.param] = 0;  // a trigger is used up by the move it causes
    Enter(t.to);
    // Left true, the flag would cost the new state its time step in the next frame.
    enteredThisFrame_ = false;  // the new state starts at 0 now and advances from the next frame
    // The first transition that holds wins, so list order is priority.
    break;
  }
  ShowFrame();
}

}  // namespace dw
