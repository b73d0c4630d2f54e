#include "platform/Systems.h"

#include "platform/World.h"

namespace dw {

void InstallSystems(World&) {}

}  // namespace dw
