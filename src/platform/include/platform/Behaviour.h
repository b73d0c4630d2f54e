// Behaviour: the base of every component, engine or game. Its hooks are named after the moments of
// the frame loop; a class writes only the hooks it uses. The World dispatches all of them (World.cpp).
//
// Order per scene load: Created (all new active parts) -> Enabled (all) -> SceneLoaded (every active
// part in the world, survivors included) -> Started (just before a part's first FrameUpdate) ->
// each frame: FrameUpdate, physics contacts, LateFrameUpdate, end-of-frame removal (Disabled, Removed).
// A part on an inactive object gets no calls; it is created and enabled when its object becomes
// active in the hierarchy, and started before its first update after that.
#pragma once
#include <string>

#include "platform/Ref.h"

namespace dw {

class SceneObject;
class Collider;
struct TypeInfo;

// What a contact callback learns about the other side. Event data is transient: keep the Refs,
// not the struct, if it must outlive the call.
struct Contact {
  Ref<Collider> collider;
  Ref<SceneObject> object;
  bool isTrigger = false;
};

class Behaviour : public Entity {
 public:
  ~Behaviour() override = default;

  SceneObject& Object() const { return *object_; }
  Ref<SceneObject> ObjectRef() const;
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled flag set and the object active in the hierarchy.
  bool IsActiveAndEnabled() const;
  const TypeInfo* Type() const { return type_; }
  const std::string& TypeName() const;

  virtual void Created() {}
  virtual void Enabled() {}
  virtual void Disabled() {}
  virtual void SceneLoaded() {}
  virtual void Started() {}
  // These two do nothing but note that the part's class has no update of its own, so that the
  // frame loop stops calling it (an override never calls them).
  virtual void FrameUpdate() { noFrameUpdate_ = true; }
  virtual void LateFrameUpdate() { noLateFrameUpdate_ = true; }
  virtual void TriggerEntered(const Contact&) {}
  virtual void TriggerExited(const Contact&) {}
  virtual void CollisionEntered(const Contact&) {}
  virtual void CollisionExited(const Contact&) {}
  // A press of the primary pointer on this object's own collider.
  virtual void Tapped() {}
  virtual void Removed() {}
  // After Removed, and when the world is torn down: empty Ref members that scene files do not
  // set (scene-file references are emptied by the engine), so parts that point at each other
  // do not keep each other alive.
  virtual void DropReferences() {}

 private:
  friend class World;
  friend class SceneObject;
  friend class SceneLoader;
  friend class TypeRegistry;
  SceneObject* object_ = nullptr;  // the owner outlives its parts (it holds them)
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;  // Enabled delivered and Disabled not yet
  bool noFrameUpdate_ = false;
  bool noLateFrameUpdate_ = false;
};

}  // namespace dw
