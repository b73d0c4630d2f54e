// Camera: the main camera's view of the world. The view always covers the whole screen:
//  - landscape (width >= height): the visible height is 2 * orthographicSize and the visible
//    width follows the screen, so a wider phone sees more of the scene, never less;
//  - portrait: the visible width is portraitWidth (default 2 * orthographicSize, the height a
//    landscape screen shows) and the height follows, so the dog is as large as in landscape;
//    with portraitMaxHeight the height stops there and the width shrinks instead.
// `aspect` is the shape the scene was laid out for (16:9): at that shape the picture is what it
// always was, and camera bounds are given for the view at that shape (KeepInBounds).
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
  float aspect = 16.0f / 9.0f;  // width / height of the view the scene was laid out for
  float portraitWidth = 0;      // world units across a portrait screen; 0: 2 * orthographicSize
  Color background{0.1f, 0.1f, 0.12f, 1};
  // The view below world height groundBelow is filled with `ground` instead (none while its alpha
  // is 0): a backdrop whose sky and lawn run on past its edges, seen on a screen taller than it.
  Color ground{0, 0, 0, 0};
  float groundBelow = 0;
  // Held upright, the view is never taller than this (world units; 0: no limit): a scene this
  // tall fills the screen from top to bottom, and the view, narrower, follows the dog across.
  float portraitMaxHeight = 0;
  // Held upright, the view's bottom edge stays at world height portraitBottom (while
  // portraitKeepBottom) instead of centring on the camera: a stage that must meet the buttons
  // drawn along the bottom of the screen, with sky above it.
  bool portraitKeepBottom = false;
  float portraitBottom = 0;
  bool isMain = true;

  static void Describe(TypeBuilder<Camera>& t);
  // The live main camera (the last enabled one with isMain), or none.
  static Ref<Camera> Main();

  // The view on screen: the whole screen.
  ScreenRect Viewport() const;
  Vec2 ScreenToWorld(Vec2 pixel) const;
  Vec2 WorldToScreen(Vec2 world) const;
  // Screen pixels per world unit (for sizing pictures).
  float PixelsPerUnit() const;
  // Half the visible width and height in world units at the current screen.
  Vec2 HalfExtents() const;
  // The world point at the middle of the screen.
  Vec2 ViewCentre() const;
  // Half the visible width and height at the shape the scene was laid out for.
  Vec2 DesignHalfExtents() const;

  // Where the camera may stand to look at `target` when the bounds [min, max] limit the centre
  // of the view at the design shape. The region those bounds let the design view see stays the
  // limit at every shape: a larger view has less room to move, and a view larger than that region
  // stands at its middle (the rest shows the camera's background).
  Vec2 KeepInBounds(Vec2 target, Vec2 min, Vec2 max) const;

  void Enabled() override;
  void Disabled() override;

 private:
  // Weak: a World torn down without disabling its camera (tests) must not leave it dangling.
  static inline std::weak_ptr<Camera> main_;
};

}  // namespace dw
