// The headless backend: fixed-step frames, scripted input, probe lines, snapshots. No window and
// no sound device. Engine log lines go to stdout unchanged; runner lines start with "PROBE ".
#pragma once
#include <string>

#include "platform/session/CommandLine.h"
#include "platform/session/RunnerServices.h"

namespace dw {

// Runs the whole headless session; returns the process exit status (0, or 2 for bad input).
int RunHeadless(const RunnerOptions& options, const std::string& assetsDir, const ProbeFn& probe);

}  // namespace dw
