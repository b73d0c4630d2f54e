// PhysicsSystem: the Box2D world behind the physics parts. Box2D stays inside PhysicsSystem.cpp;
// game code reaches physics only through Physics.h and the contact and tap hooks of Behaviour.
//
// Parts announce themselves (Enabled/Disabled); before every step and every query the system
// brings the Box2D side up to date: colliders that left (deactivated, disabled, removed) lose their
// fixtures, new ones get fixtures on the nearest Body above them (or a static body of their own),
// and bodies follow their objects where game code moved them. Contacts are counted per collider
// pair and delivered after the frame's steps, so a fixture rebuilt while touching reports nothing
// and a pair that ends because one side left reports its exit only to the side still there.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Physics.h"
#include "platform/World.h"

namespace dw {

class PhysicsSystem : public System {
 public:
  static constexpr float kStep = 1.0f / 60.0f;  // seconds of scaled time per step
  static constexpr int kMaxStepsPerFrame = 8;   // a longer frame drops the rest (no spiral of death)

  PhysicsSystem();
  ~PhysicsSystem() override;

  // The system of World::Current(), or nullptr (no world, or physics not installed).
  static PhysicsSystem* Current();

  // Steps on the scaled frame time, then delivers the contacts that began and ended.
  void AfterUpdate() override;

  // Part side.
  void Register(Collider& c);
  void Register(Body& b);
  void LayerRulesChanged();
  Vec2 VelocityOf(const Body& b);
  void SetVelocityOf(Body& b, Vec2 v);

  // Queries (see Physics.h for the ray's rules).
  std::optional<RayHit> Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask);
  // Colliders on layers in `mask` that contain a world point, topmost first: higher sorting order
  // of the object's Sprite (objects without one lie below all sprites), then lower depth, then the
  // collider that came into the world later.
  std::vector<Ref<Collider>> CollidersAt(Vec2 point, uint32_t mask);
  std::vector<ColliderBounds> Bounds(uint32_t mask);
  std::vector<bool> BoxesTouchFixed(const std::vector<Vec2>& centers, Vec2 halfSize, uint32_t mask);
  // A press on the world at `point`: every live part of the topmost collider's object is Tapped.
  // Returns whether something was tapped.
  bool Tap(Vec2 point);

  // Steps taken since the system was made (tests read it to see time scale 0 freeze physics).
  long StepCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace dw
