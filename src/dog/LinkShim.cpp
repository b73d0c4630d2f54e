// Temporary: lets the dog link before the physics and animation services land on this branch.
// The weak definitions give way to the real ones; delete this file once both exist.
#include "platform/Animation.h"
#include "platform/Physics.h"

namespace dw {

[[gnu::weak]] std::optional<RayHit> Physics::Raycast(Vec2, Vec2, float, uint32_t) { return std::nullopt; }
[[gnu::weak]] void AnimationController::Play(const std::string&) {}

}  // namespace dw
