#include "platform/Systems.h"

#include "platform/AnimationSystem.h"
#include "platform/World.h"
#include "platform/sdl/RenderServices.h"

namespace dw {

void InstallSystems(World& world) {
  (void)world;
  // Sprites and camera
  world.AddSystem<RenderServices>(world);

  // Physics

  // UI routing

  // Animation
  world.AddSystem<AnimationSystem>(world);

  // Audio
}

}  // namespace dw
