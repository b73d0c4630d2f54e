#include "platform/sdl/Desktop.h"

#include <iostream>

#include "platform/sdl/SdlAudio.h"

namespace dw {

int RunDesktop(const RunnerOptions& options, const std::string& assetsDir, const ProbeFn& probe) {
  // Until the window backend exists the game runs headless on the first scene.
  std::cerr << "dogweek: the desktop window is not built yet; running headless (--headless)\n";
  auto sound = InstallSdlAudio(assetsDir);
  return RunHeadless(options, assetsDir, probe);
}

}  // namespace dw
