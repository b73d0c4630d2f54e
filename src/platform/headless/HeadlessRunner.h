// The headless backend: fixed-step frames, scripted input, probe lines, snapshots. No window and
// no sound device. Engine log lines go to stdout unchanged; runner lines start with "PROBE ".
#pragma once
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Math.h"
#include "platform/headless/CommandLine.h"

namespace dw {

// What the runner needs from other platform services; each is set by the service that provides it
// (camera, UI, renderer). Unset hooks make the matching script command fail with a message.
struct RunnerServices {
  static inline std::function<std::optional<Vec2>(Vec2 world)> worldToScreen;
  static inline std::function<std::optional<Vec2>(const std::string& path)> controlCenter;
  static inline std::function<bool(const std::string& pngPath)> snapshot;
};

// The game's part of a probe line (everything but frame, scene, buildIndex, timeScale).
using ProbeFn = std::function<nlohmann::json()>;

// Runs the whole headless session; returns the process exit status (0, or 2 for bad input).
int RunHeadless(const RunnerOptions& options, const std::string& assetsDir, const ProbeFn& probe);

}  // namespace dw
