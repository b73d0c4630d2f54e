// Ref<T>: the one way to hold on to a scene object or component across frames.
//
// Presence rule: a Ref tests false once its target has been removed (destroyed, or its scene was
// unloaded), but the target's memory stays valid for as long as any Ref holds it, so the last
// state of a removed character can still be read through ->. Never keep raw pointers to scene
// objects or components across frames.
#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

namespace dw {

// Base of everything a Ref can point at: carries the presence flag the engine clears on removal.
class Entity {
 public:
  virtual ~Entity() = default;
  bool IsPresent() const { return present_; }

 protected:
  friend class World;
  bool present_ = true;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  explicit Ref(std::shared_ptr<T> p) : p_(std::move(p)) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : p_(other.Shared()) {}

  // Presence test: set and not removed.
  explicit operator bool() const { return p_ && p_->IsPresent(); }
  bool IsSet() const { return p_ != nullptr; }
  // Access stays valid after removal (last values); check presence where it matters.
  T* operator->() const { return p_.get(); }
  T& operator*() const { return *p_; }
  T* Get() const { return p_.get(); }
  const std::shared_ptr<T>& Shared() const { return p_; }
  void Reset() { p_.reset(); }

  template <class U>
  Ref<U> As() const {
    return Ref<U>(std::dynamic_pointer_cast<U>(p_));
  }

  template <class U>
  bool operator==(const Ref<U>& o) const {
    return static_cast<const void*>(p_.get()) == static_cast<const void*>(o.Get());
  }
  bool operator==(std::nullptr_t) const { return p_ == nullptr; }

 private:
  std::shared_ptr<T> p_;
};

}  // namespace dw
