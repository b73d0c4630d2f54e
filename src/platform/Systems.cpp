#include "platform/Systems.h"

#include "platform/World.h"

namespace dw {

void InstallSystems(World& world) {
  (void)world;
  // Physics

  // UI routing

  // Animation

  // Audio
}

}  // namespace dw
