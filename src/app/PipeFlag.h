// "--pipe": run headless with commands read live from stdin (platform/headless/PipeRunner.h).
// Taken off the command line before the shared parser sees it, so the flag lives in one place.
#pragma once

namespace dw {

// Removes every "--pipe" from argv (argc shrinks); true when there was one.
bool TakePipeFlag(int& argc, char** argv);

}  // namespace dw
