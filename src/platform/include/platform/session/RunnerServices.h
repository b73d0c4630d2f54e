// What the runner's script commands and probe lines need from other platform services; each hook
// is set by the service that provides it (camera and UI by the core, snapshots by a backend that
// can draw off-screen). Unset hooks make the matching script command fail with a message.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/Math.h"

namespace dw {

struct RunnerServices {
  static inline std::function<std::optional<Vec2>(Vec2 world)> worldToScreen;
  static inline std::function<std::optional<Vec2>(const std::string& path)> controlCenter;
  static inline std::function<bool(const std::string& pngPath)> snapshot;
};

// The game's part of a probe line (everything but frame, scene, buildIndex, timeScale).
using ProbeFn = std::function<nlohmann::json()>;

}  // namespace dw
