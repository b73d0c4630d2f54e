// The browser backend: the game on a page. The page's script (page/dogweek.js) loads the assets,
// sizes the canvas in device pixels, forwards pointer, key and visibility events and exposes the
// probe to the page's tests; this side runs one frame per animation frame of the browser.
#pragma once
#include "platform/session/CommandLine.h"
#include "platform/session/RunnerServices.h"

namespace dw {

// Starts the frame loop and returns at once (the browser drives the frames); the exit status of a
// start that failed (2, after a message on the console).
int RunWeb(const RunnerOptions& options, const ProbeFn& probe);

}  // namespace dw
