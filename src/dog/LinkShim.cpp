// Temporary: lets the dog link before the physics service lands on this branch.
// The weak definitions give way to the real ones; delete this file once platform/Physics.cpp exists.
#include "platform/Physics.h"

namespace dw {

[[gnu::weak]] std::optional<RayHit> Physics::Raycast(Vec2, Vec2, float, uint32_t) { return std::nullopt; }

}  // namespace dw
