// 2D physics: bodies and colliders as parts, contact callbacks, taps and ray queries.
// Contacts need one dynamic body in a pair: moving characters are dynamic bodies without
// gravity, fixtures are static. Steps are fixed 1/60 s on scaled time (none at time scale 0).
// An object that is not active in the hierarchy takes no part in the world.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Enum.h"
#include "platform/Math.h"

namespace dw {

DW_ENUM(BodyType, int, STATIC, KINEMATIC, DYNAMIC);
class Body : public Behaviour {
 public:
  BodyType bodyType = BodyType::DYNAMIC;
  float gravityScale = 0;
  bool fixedRotation = true;

  static void Describe(TypeBuilder<Body>& t);
  // World units per second; zero while the body is not in the world.
  Vec2 Velocity() const;
  void SetVelocity(Vec2 v);

  void Enabled() override;
};

// Base of all collider shapes. A collider without a Body on its object or a parent is static.
// Its layer is its object's layer. Shapes follow the object's world position, rotation and scale.
class Collider : public Behaviour {
 public:
  bool isTrigger = false;
  Vec2 offset{};

  void Enabled() override;
};

class BoxCollider : public Collider {
 public:
  Vec2 size{1, 1};
  static void Describe(TypeBuilder<BoxCollider>& t);
};

class CircleCollider : public Collider {
 public:
  float radius = 0.5f;
  static void Describe(TypeBuilder<CircleCollider>& t);
};

class PolygonCollider : public Collider {
 public:
  std::vector<Vec2> points;  // convex, counter-clockwise, 3..8 points
  static void Describe(TypeBuilder<PolygonCollider>& t);
};

class EdgeCollider : public Collider {
 public:
  std::vector<Vec2> points;  // a chain of segments
  bool loop = false;
  static void Describe(TypeBuilder<EdgeCollider>& t);
};

struct RayHit {
  Vec2 point;
  float distance = 0;
  Ref<Collider> collider;
  Ref<SceneObject> object;
};

// Where a collider lies: its world bounds and what it is to things that walk.
struct ColliderBounds {
  Vec2 min, max;
  Ref<Collider> collider;
  bool trigger = false;
  bool moving = false;  // on a dynamic or kinematic body
};

class Physics {
 public:
  // First hit along the ray within `distance`, against colliders on layers in `mask`.
  // A collider that contains the origin is hit at the origin (distance 0).
  static std::optional<RayHit> Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask);
  static std::optional<RayHit> Raycast(Vec2 origin, Vec2 direction, float distance) {
    return Raycast(origin, direction, distance, DefaultMask());
  }
  // Colliders on layers in `mask` that contain a world point, topmost first.
  static std::vector<Ref<Collider>> CollidersAt(Vec2 point, uint32_t mask);
  // Every collider in the world on layers in `mask`, in the order they came into the world.
  static std::vector<ColliderBounds> Bounds(uint32_t mask);
  // For each center, whether an axis-aligned box of `halfSize` there overlaps a solid collider (no
  // trigger) on layers in `mask` that does not move (no dynamic or kinematic body): the walls and
  // furniture a walker meets. Many boxes at once cost one look at the world, not one each.
  static std::vector<bool> BoxesTouchFixed(const std::vector<Vec2>& centers, Vec2 halfSize, uint32_t mask);
  // Layers that take part in queries made without a mask.
  static uint32_t DefaultMask() { return defaultMask_; }
  static void SetDefaultMask(uint32_t m) { defaultMask_ = m; }
  // Whether colliders on two layers touch (contacts); all pairs do unless switched off.
  static void SetLayersCollide(int a, int b, bool collide);
  static bool LayersCollide(int a, int b);
  static void ResetStatics();

 private:
  static inline uint32_t defaultMask_ = 0xFFFFFFFFu;
};

}  // namespace dw
