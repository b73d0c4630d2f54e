/*
 * Turns the arguments into one of three runs (pipe, headless or desktop) and returns that run's
 * result as the exit code. Help, version and a rejected command line, which gives 2, end before
 * any component is registered.
 */
#include "app/GameMain.h"

#include <unistd.h>

#include <iostream>

#include "app/Components.h"
#include "app/GameLayers.h"
#include "app/PipeFlag.h"
#include "app/Probe.h"
#include "platform/Printable.h"
#include "platform/TypeRegistry.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/PipeRunner.h"
#include "platform/sdl/Desktop.h"
#include "platform/session/CommandLine.h"

namespace dw {

int GameMain(int argc, char** argv, const GameMainExtras& extras) {
  const bool pipe = TakePipeFlag(argc, argv);
  std::string error;
  auto options = ParseCommandLine(argc, argv, error);
  if (!options) {
    Complain(error);
    std::cerr << Usage() << "\n";
    return 2;
  }
  if (options->help) {
    std::cout << Help() << "\n";
    return 0;
  }
  if (options->version) {
    std::cout << Version() << "\n";
    return 0;
  }
  RegisterComponents(TypeRegistry::Instance());
  if (extras.registerParts) extras.registerParts(TypeRegistry::Instance());
  ConfigureGameLayers();
  std::string assets = FindAssets(*options, argc > 0 ? argv[0] : nullptr);
  ProbeFn probe = GameProbe;
  // Each probe call builds the game's fields first, so the added function can extend or overwrite
  // them. The pointer is copied into the lambda.
  if (extras.addProbeFields)
    probe = [add = extras.addProbeFields] {
      auto j = GameProbe();
      add(j);
      return j;
    };
  // Tested first, so the pipe run wins when --headless is given too.
  if (pipe) return RunPipe(*options, assets, probe, STDIN_FILENO);
  if (options->headless) return RunHeadless(*options, assets, probe);
  return RunDesktop(*options, assets, probe);
}

}  // namespace dw
