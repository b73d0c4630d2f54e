// dogweek: the desktop game, or with --headless the runner that tests and bots drive.
#include <iostream>

#include "app/Components.h"
#include "app/GameLayers.h"
#include "app/PipeFlag.h"
#include "app/Probe.h"
#include "platform/TypeRegistry.h"
#include "platform/headless/CommandLine.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/PipeRunner.h"
#include "platform/sdl/Desktop.h"

int main(int argc, char** argv) {
  const bool pipe = dw::TakePipeFlag(argc, argv);
  std::string error;
  auto options = dw::ParseCommandLine(argc, argv, error);
  if (!options) {
    std::cerr << "dogweek: " << error << "\n";
    return 2;
  }
  dw::RegisterComponents(dw::TypeRegistry::Instance());
  dw::ConfigureGameLayers();
  std::string assets = dw::FindAssets(*options, argc > 0 ? argv[0] : nullptr);
  if (pipe) return dw::RunPipe(*options, assets, dw::GameProbe, std::cin);
  if (options->headless) return dw::RunHeadless(*options, assets, dw::GameProbe);
  return dw::RunDesktop(*options, assets, dw::GameProbe);
}
