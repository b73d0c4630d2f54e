// SceneObject: a node of the scene graph. Holds its parts (components) and ordered children.
// Positions are local to the parent; Position()/SetPosition() work in world space (x, y, depth).
// Activation changes go through the World so that Enabled/Disabled run at the right moment.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace dw {

class SceneObject : public Entity, public std::enable_shared_from_this<SceneObject> {
 public:
  explicit SceneObject(std::string name = "Object") : name_(std::move(name)) {}

  // Identity
  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  Ref<SceneObject> Self() { return Ref<SceneObject>(shared_from_this()); }
  // "Root/Child/Name"
  std::string Path() const;

  // Activation
  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool on);
  bool Persistent() const { return persistent_; }

  // Transform
  Vec3 LocalPosition() const { return localPos_; }
  void SetLocalPosition(Vec3 p) { localPos_ = p; }
  Vec3 Position() const;
  void SetPosition(Vec3 p);
  float LocalRotation() const { return localRot_; }  // degrees, counter-clockwise
  void SetLocalRotation(float deg) { localRot_ = deg; }
  float Rotation() const;
  Vec2 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec2 s) { localScale_ = s; }
  Vec2 Scale() const;
  // Position, Rotation and Scale in one walk up the tree (each alone walks it again per level).
  struct Pose {
    Vec3 position;
    float rotation = 0;
    Vec2 scale;
  };
  Pose WorldPose() const;

  // Hierarchy
  SceneObject* Parent() const { return parent_; }
  Ref<SceneObject> ParentRef() const;
  const std::vector<std::shared_ptr<SceneObject>>& Children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  Ref<SceneObject> Child(size_t i) const;
  // Path below this object: "A/B". Empty or "." is this object.
  Ref<SceneObject> Find(std::string_view path);
  // Moves this object under newParent (nullptr: a root of the active scene), keeping its world
  // position. In the world this runs the lifecycle as SetActive would (see World::Reparent).
  // Moving an object under itself or its own child is a mistake and changes nothing.
  void SetParent(SceneObject* newParent);

  // Components
  template <class T>
  Ref<T> Get() const {
    for (auto& c : components_)
      if (auto p = std::dynamic_pointer_cast<T>(c)) return Ref<T>(p);
    return {};
  }
  template <class T>
  Ref<T> GetInChildren(bool includeInactive = false) const {
    if (auto r = Get<T>()) return r;
    for (auto& ch : children_) {
      if (!includeInactive && !ch->ActiveSelf()) continue;
      if (auto r = ch->GetInChildren<T>(includeInactive)) return r;
    }
    return {};
  }
  template <class T>
  void GetAllInChildren(std::vector<Ref<T>>& out, bool includeInactive = true) const {
    for (auto& c : components_)
      if (auto p = std::dynamic_pointer_cast<T>(c)) out.emplace_back(p);
    for (auto& ch : children_)
      if (includeInactive || ch->ActiveSelf()) ch->GetAllInChildren<T>(out, includeInactive);
  }
  const std::vector<std::shared_ptr<Behaviour>>& Components() const { return components_; }
  // Adds a part now. Its lifecycle starts as for parts created with the scene (see World::Adopt*).
  template <class T, class... A>
  Ref<T> Add(A&&... args) {
    auto c = std::make_shared<T>(std::forward<A>(args)...);
    AttachComponent(c);
    return Ref<T>(c);
  }
  void AttachComponent(std::shared_ptr<Behaviour> c);
  void AddChild(std::shared_ptr<SceneObject> child);

 private:
  friend class World;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  bool persistent_ = false;
  bool inWorld_ = false;  // attached to the live scene (lifecycle runs)
  Vec3 localPos_{};
  float localRot_ = 0;
  Vec2 localScale_{1, 1};
  SceneObject* parent_ = nullptr;
  std::vector<std::shared_ptr<SceneObject>> children_;
  std::vector<std::shared_ptr<Behaviour>> components_;
};

}  // namespace dw
