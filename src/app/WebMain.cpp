// dogweek in a browser: the page calls main with the options of its address (?scene=NAME&seed=N)
// once the assets are in.
#include "app/Components.h"
#include "app/GameLayers.h"
#include "app/Probe.h"
#include "platform/Printable.h"
#include "platform/TypeRegistry.h"
#include "platform/web/WebRunner.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = dw::ParseCommandLine(argc, argv, error);
  if (!options) {
    dw::Complain(error);
    return 2;
  }
  dw::RegisterComponents(dw::TypeRegistry::Instance());
  dw::ConfigureGameLayers();
  return dw::RunWeb(*options, dw::GameProbe);
}
