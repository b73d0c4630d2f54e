// The desktop backend: a window on SDL2 that draws, plays sound and takes mouse and touch input.
#pragma once
#include <string>

#include "platform/session/CommandLine.h"
#include "platform/session/RunnerServices.h"

namespace dw {

// Runs the game in a window; returns the process exit status.
int RunDesktop(const RunnerOptions& options, const std::string& assetsDir, const ProbeFn& probe);

}  // namespace dw
