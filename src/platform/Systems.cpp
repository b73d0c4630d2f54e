#include "platform/Systems.h"

#include "platform/PhysicsSystem.h"
#include "platform/UiSystem.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/World.h"

namespace dw {

void InstallSystems(World& world) {
  // Physics
  world.AddSystem<PhysicsSystem>();

  // UI routing
  world.AddSystem<UiSystem>();
  RunnerServices::controlCenter = [](const std::string& path) { return UiSystem::ControlCenter(path); };

  // Animation

  // Audio
}

}  // namespace dw
