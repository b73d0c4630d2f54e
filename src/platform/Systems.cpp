#include "platform/Systems.h"

#include "platform/AnimationSystem.h"
#include "platform/PhysicsSystem.h"
#include "platform/UiSystem.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/World.h"
#include "platform/sdl/RenderServices.h"

namespace dw {

void InstallSystems(World& world) {
  (void)world;
  // Sprites and camera
  world.AddSystem<RenderServices>(world);

  // Physics
  world.AddSystem<PhysicsSystem>();

  // UI routing
  world.AddSystem<UiSystem>();
  RunnerServices::controlCenter = [](const std::string& path) { return UiSystem::ControlCenter(path); };

  // Animation
  world.AddSystem<AnimationSystem>(world);

  // Audio
}

}  // namespace dw
