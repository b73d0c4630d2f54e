/*
 * Answers a component's questions about its owner, enabled state and type, with fallbacks while it
 * has no owner or type.
 */
#include "platform/Behaviour.h"

#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

namespace dw {

Ref<SceneObject> Behaviour::ObjectRef() const { return object_ ? object_->Self() : Ref<SceneObject>(); }

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && object_ && object_->ActiveInHierarchy(); }

void Behaviour::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is already changed here, so the World sees the new value.
  if (object_ && World::Exists()) World::Current().PartEnabledChanged(*this);
}

const std::string& Behaviour::TypeName() const {
  static const std::string unknown = "Behaviour";
  return type_ ? type_->name : unknown;
}

}  // namespace dw
