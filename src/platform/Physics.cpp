/*
 * Gives game code its way into the physics world and holds the layer rules. Queries and velocity
 * calls go to the current PhysicsSystem, and without one they return an empty or zero result
 * instead of failing. Bodies and colliders announce themselves when enabled, and the system builds
 * their Box2D side later. The layer table lives here, outside any system, so rules set before a
 * world exists still apply to it.
 */
#include "platform/Physics.h"

#include <array>

#include "platform/PhysicsSystem.h"
#include "platform/TypeBuilder.h"

namespace dw {
namespace {
// Row a, bit b: colliders on layers a and b touch.
std::array<uint32_t, 32>& CollideRows() {
  static std::array<uint32_t, 32> rows = [] {
    std::array<uint32_t, 32> r{};
    r.fill(0xFFFFFFFFu);
    return r;
  }();
  return rows;
}
// Keeps layers within the 32 bits of a row: a shift by 32 or more, or by a negative count, is
// undefined.
bool ValidLayer(int l) { return l >= 0 && l < 32; }
}  // namespace

void Body::Describe(TypeBuilder<Body>& t) {
  t.Field("bodyType", &Body::bodyType)
      .Field("gravityScale", &Body::gravityScale)
      .Field("fixedRotation", &Body::fixedRotation);
}

Vec2 Body::Velocity() const {
  auto* s = PhysicsSystem::Current();
  return s ? s->VelocityOf(*this) : Vec2{};
}

void Body::SetVelocity(Vec2 v) {
  if (auto* s = PhysicsSystem::Current()) s->SetVelocityOf(*this, v);
}

// Leaving is noticed by the system itself (the part is no longer live); arriving must be told.
void Body::Enabled() {
  if (auto* s = PhysicsSystem::Current()) s->Register(*this);
}

// This only queues the collider; its fixtures are made the next time the system prepares, before a
// step or a query.
void Collider::Enabled() {
  if (auto* s = PhysicsSystem::Current()) s->Register(*this);
}

namespace {
// Shapes far beyond the largest scene in either direction only overflow Box2D's mass sums.
constexpr FieldRange kColliderSize{0, 1e5};
// Offsets and points may be negative, unlike sizes and radii.
constexpr FieldRange kColliderReach{-1e5, 1e5};
}  // namespace

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
  t.Field<bool>("isTrigger", &BoxCollider::isTrigger)
      .Field<Vec2>("offset", &BoxCollider::offset, kColliderReach)
      .Field("size", &BoxCollider::size, kColliderSize);
}

void CircleCollider::Describe(TypeBuilder<CircleCollider>& t) {
  t.Field<bool>("isTrigger", &CircleCollider::isTrigger)
      .Field<Vec2>("offset", &CircleCollider::offset, kColliderReach)
      .Field("radius", &CircleCollider::radius, kColliderSize);
}

void PolygonCollider::Describe(TypeBuilder<PolygonCollider>& t) {
  t.Field<bool>("isTrigger", &PolygonCollider::isTrigger)
      .Field<Vec2>("offset", &PolygonCollider::offset, kColliderReach)
      .Field("points", &PolygonCollider::points, kColliderReach);
}

void EdgeCollider::Describe(TypeBuilder<EdgeCollider>& t) {
  t.Field<bool>("isTrigger", &EdgeCollider::isTrigger)
      .Field<Vec2>("offset", &EdgeCollider::offset, kColliderReach)
      .Field("points", &EdgeCollider::points, kColliderReach)
      .Field("loop", &EdgeCollider::loop);
}

// An empty result means either no hit or no physics system.
std::optional<RayHit> Physics::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask) {
  auto* s = PhysicsSystem::Current();
  return s ? s->Raycast(origin, direction, distance, mask) : std::nullopt;
}

std::vector<Ref<Collider>> Physics::CollidersAt(Vec2 point, uint32_t mask) {
  auto* s = PhysicsSystem::Current();
  return s ? s->CollidersAt(point, mask) : std::vector<Ref<Collider>>{};
}

std::vector<ColliderBounds> Physics::Bounds(uint32_t mask) {
  auto* s = PhysicsSystem::Current();
  return s ? s->Bounds(mask) : std::vector<ColliderBounds>{};
}

// The answer has one entry per center even without a system, because callers such as the grid
// builder index it by center.
std::vector<bool> Physics::BoxesTouchFixed(const std::vector<Vec2>& centers, Vec2 halfSize, uint32_t mask) {
  auto* s = PhysicsSystem::Current();
  return s ? s->BoxesTouchFixed(centers, halfSize, mask) : std::vector<bool>(centers.size(), false);
}

// Both rows are written so the table stays symmetric: turning off 3 and 5 clears bit 5 of row 3
// and bit 3 of row 5.
void Physics::SetLayersCollide(int a, int b, bool collide) {
  if (!ValidLayer(a) || !ValidLayer(b)) return;
  auto& rows = CollideRows();
  auto set = [&](int row, int bit) {
    if (collide)
      rows[static_cast<size_t>(row)] |= 1u << bit;
    else
      rows[static_cast<size_t>(row)] &= ~(1u << bit);
  };
  set(a, b);
  set(b, a);
  // Box2D asks the filter again only for refiltered fixtures, so the system is told to refilter
  // them at its next preparation.
  if (auto* s = PhysicsSystem::Current()) s->LayerRulesChanged();
}

// The system's contact filter asks this for pairs of fixtures, using the layers it last recorded
// for them.
bool Physics::LayersCollide(int a, int b) {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return (CollideRows()[static_cast<size_t>(a)] >> b) & 1u;
}

void Physics::ResetStatics() {
  defaultMask_ = 0xFFFFFFFFu;
  CollideRows().fill(0xFFFFFFFFu);
}

}  // namespace dw
