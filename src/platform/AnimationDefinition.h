// AnimationDefinition: one parsed animation file (assets/animations/NAME.json), shared by every
// controller that plays it. The format is described in docs/components-render.md:
//
//   { "parameters": { "isWalking": false, "speedX": 0, "bark": "trigger" },
//     "defaultState": "idle",
//     "states": [ { "name": "idle", "frames": ["dog-idle-1.svg", "dog-idle-2.svg"], "frameRate": 2, "loop": true } ],
//     "transitions": [ { "from": "idle", "to": "walk", "when": [ { "param": "isWalking", "is": true } ] },
//                      { "from": "*", "to": "sleep", "when": [ { "param": "speedX", "greater": 0.5 } ] },
//                      { "from": "jump", "to": "idle", "exitTime": 1 } ] }
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace dw {

enum class AnimParamKind { FLAG, NUMBER, TRIGGER };

struct AnimParam {
  std::string name;
  AnimParamKind kind = AnimParamKind::FLAG;
  float initial = 0;  // flags: 0 or 1
};

struct AnimState {
  std::string name;
  std::vector<std::string> frames;  // pictures under assets/art; none leaves the sprite alone
  float frameRate = 10;             // frames per second
  bool loop = true;
  float speed = 1;
  // Seconds of one pass through the frames.
  float Length() const { return static_cast<float>(frames.empty() ? 1 : frames.size()) / frameRate; }
};

struct AnimCondition {
  enum class Op { IS_TRUE, IS_FALSE, GREATER, LESS, TRIGGERED };
  int param = 0;
  Op op = Op::IS_TRUE;
  float threshold = 0;
};

struct AnimTransition {
  int from = -1;  // -1: from any state
  int to = 0;
  std::vector<AnimCondition> when;  // all must hold
  float exitTime = -1;              // >= 0: only once the current state's normalized time reaches it
  bool toSelf = false;              // an any-state transition may restart its own target state
};

struct AnimationDefinition {
  std::string name;
  std::vector<AnimParam> params;
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions;  // any-state ones are tried first, then in file order
  int defaultState = 0;

  int FindParam(const std::string& n) const;
  int FindState(const std::string& n) const;

  // Parses a definition; on bad content returns null and sets `error` (naming the place).
  static std::shared_ptr<const AnimationDefinition> Parse(const nlohmann::json& j, const std::string& name,
                                                          std::string& error);
  // Loads NAME.json from the first folder that has it, once per name (later calls share it).
  static std::shared_ptr<const AnimationDefinition> Load(const std::vector<std::string>& dirs, const std::string& name,
                                                         std::string& error);
  static void ClearCache();
};

}  // namespace dw
