// Camera: the main camera's view of the world. orthographicSize is half the visible height in
// world units; the visible width follows the target aspect. The view keeps `aspect` by
// letter-boxing inside the screen, so the same world area shows on every window shape.
#pragma once
#include <memory>

#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Math.h"

namespace dw {

struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;  // pixels, origin top-left
};

class Camera : public Behaviour {
 public:
  float orthographicSize = 5;
  float aspect = 16.0f / 9.0f;  // width / height of the view
  Color background{0.1f, 0.1f, 0.12f, 1};
  bool isMain = true;

  static void Describe(TypeBuilder<Camera>& t);
  // The live main camera (the last enabled one with isMain), or none.
  static Ref<Camera> Main();

  // The letter-boxed view inside the current screen.
  ScreenRect Viewport() const;
  Vec2 ScreenToWorld(Vec2 pixel) const;
  Vec2 WorldToScreen(Vec2 world) const;
  // World units per screen pixel (for sizing pictures).
  float PixelsPerUnit() const;
  float HalfWidth() const { return orthographicSize * aspect; }

  void Enabled() override;
  void Disabled() override;

 private:
  // Weak: a World torn down without disabling its camera (tests) must not leave it dangling.
  static inline std::weak_ptr<Camera> main_;
};

}  // namespace dw
