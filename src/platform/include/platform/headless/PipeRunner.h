// The headless runner driven live through a pipe: a bot writes commands to stdin one line at a
// time and reads the probe lines it asks for from stdout, so it can answer what it sees instead of
// following a script written in advance. The lines are the input script's commands without their
// frame number (docs/runner.md), plus two of the pipe's own:
//   step N   play N frames (input commands given before it act at the start of the first one)
//   probe    print the probe line of the frame just played, at once
// `snapshot NAME` and `quit` also act at once. End of input ends the run with status 0; a bad
// line, one longer than kMaxPipeLineBytes, or input that cannot be read (a folder) ends it with
// status 2 and a message on stderr naming the line.
#pragma once
#include <string>

#include "platform/session/CommandLine.h"
#include "platform/session/RunnerServices.h"

namespace dw {

// Reads the commands from the file descriptor `inputFd` (stdin in the game).
int RunPipe(const RunnerOptions& options, const std::string& assetsDir, const ProbeFn& probe, int inputFd);

}  // namespace dw
