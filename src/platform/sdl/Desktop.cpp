#include "platform/sdl/Desktop.h"

#include <iostream>

namespace dw {

int RunDesktop(const RunnerOptions& options, const std::string& assetsDir, const ProbeFn& probe) {
  // Until the window backend exists the game runs headless on the first scene.
  std::cerr << "dogweek: the desktop window is not built yet; running headless (--headless)\n";
  return RunHeadless(options, assetsDir, probe);
}

}  // namespace dw
