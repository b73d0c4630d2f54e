#include "platform/Systems.h"

#include "platform/AnimationSystem.h"
#include "platform/Camera.h"
#include "platform/PhysicsSystem.h"
#include "platform/UiSystem.h"
#include "platform/World.h"
#include "platform/session/RunnerServices.h"

namespace dw {

void InstallSystems(World& world) {
  // Physics
  world.AddSystem<PhysicsSystem>();

  // UI routing
  world.AddSystem<UiSystem>();
  RunnerServices::controlCenter = [](const std::string& path) { return UiSystem::ControlCenter(path); };

  // Animation
  world.AddSystem<AnimationSystem>(world);

  // World points for the runner's down-world and tap-world, through the main camera
  RunnerServices::worldToScreen = [](Vec2 w) -> std::optional<Vec2> {
    Ref<Camera> cam = Camera::Main();
    if (!cam) return std::nullopt;
    return cam->WorldToScreen(w);
  };
}

}  // namespace dw
