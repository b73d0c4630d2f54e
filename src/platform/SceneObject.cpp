/*
 * Computes world position, rotation and scale from local values by walking the parent_ links on
 * every call, so nothing is cached and moving a parent needs no update of its children. Activity
 * comes from the active_ flags along the same chain. Outside a live World, changes to activation,
 * parent, children or components only edit the tree; inside one, the World is told or does the
 * move itself, so that the lifecycle runs.
 */
#include "platform/SceneObject.h"

#include <cmath>
#include <numbers>

#include "platform/Assert.h"
#include "platform/World.h"

namespace dw {
namespace {
Vec2 Rotate(Vec2 v, float deg) {
  if (deg == 0) return v;
  float r = deg * std::numbers::pi_v<float> / 180.0f;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

std::string SceneObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void SceneObject::SetActive(bool on) {
  if (active_ == on) return;
  // Taken before the flag changes, so the World can tell whether the effective state changed:
  // under an inactive parent it is false before and after.
  bool was = ActiveInHierarchy();
  active_ = on;
  if (inWorld_ && World::Exists()) World::Current().ActivationChanged(*this, was);
}

SceneObject::Pose SceneObject::WorldPose() const {
  if (!parent_) return {localPos_, localRot_, localScale_};
  Pose up = parent_->WorldPose();
  // Parent scale applies before parent rotation: local (1, 0) under a parent at (10, 0), scaled by
  // 2 and turned 90 degrees, becomes (2, 0), then (0, 2), and lands at (10, 2).
  Vec2 off = Rotate({localPos_.x * up.scale.x, localPos_.y * up.scale.y}, up.rotation);
  return {{up.position.x + off.x, up.position.y + off.y, up.position.z + localPos_.z},
          up.rotation + localRot_,
          {up.scale.x * localScale_.x, up.scale.y * localScale_.y}};
}

Vec3 SceneObject::Position() const { return parent_ ? WorldPose().position : localPos_; }

void SceneObject::SetPosition(Vec3 p) {
  if (!parent_) {
    localPos_ = p;
    return;
  }
  Pose up = parent_->WorldPose();
  Vec3 pp = up.position;
  Vec2 s = up.scale;
  // Undoes WorldPose in reverse order: translation, then rotation, then scale.
  Vec2 off = Rotate({p.x - pp.x, p.y - pp.y}, -up.rotation);
  // A zero scale on an axis cannot be inverted, so that local coordinate becomes 0 instead of
  // infinite or NaN.
  localPos_ = {s.x != 0 ? off.x / s.x : 0, s.y != 0 ? off.y / s.y : 0, p.z - pp.z};
}

float SceneObject::Rotation() const { return parent_ ? parent_->Rotation() + localRot_ : localRot_; }

Vec2 SceneObject::Scale() const {
  if (!parent_) return localScale_;
  Vec2 s = parent_->Scale();
  return {s.x * localScale_.x, s.y * localScale_.y};
}

Ref<SceneObject> SceneObject::ParentRef() const { return parent_ ? parent_->Self() : Ref<SceneObject>(); }

Ref<SceneObject> SceneObject::Child(size_t i) const {
  return i < children_.size() ? Ref<SceneObject>(children_[i]) : Ref<SceneObject>();
}

Ref<SceneObject> SceneObject::Find(std::string_view path) {
  SceneObject* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view seg = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Skipping empty segments makes "/A//B" and "A/B/" find the same object as "A/B".
    if (seg.empty() || seg == ".") continue;
    SceneObject* next = nullptr;
    for (auto& c : cur->children_)
      if (c->name_ == seg) {
        next = c.get();
        break;
      }
    if (!next) return {};
    cur = next;
  }
  return cur->Self();
}

void SceneObject::SetParent(SceneObject* newParent) {
  if (newParent == parent_) return;
  for (const SceneObject* p = newParent; p; p = p->parent_)
    if (p == this) {
      DW_ASSERT(false, "an object cannot move under itself or one of its own children");
      return;
    }
  // Inside the world the move can change activation and the root lists: the world does it.
  if (World::Exists() && (inWorld_ || (newParent && newParent->inWorld_))) {
    World::Current().Reparent(*this, newParent);
    return;
  }
  Vec3 world = Position();
  // Keeps this object alive while it is in neither children_ list; the old parent may hold the
  // only other owning pointer.
  auto self = shared_from_this();
  if (parent_) std::erase(parent_->children_, self);
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(self);
  SetPosition(world);
}

void SceneObject::AttachComponent(std::shared_ptr<Behaviour> c) {
  c->object_ = this;
  components_.push_back(c);
  if (inWorld_ && World::Exists()) World::Current().PartAttached(*c);
}

void SceneObject::AddChild(std::shared_ptr<SceneObject> child) {
  child->parent_ = this;
  children_.push_back(child);
  if (inWorld_ && World::Exists()) World::Current().ChildAttached(*child);
}

}  // namespace dw
