// UiLayout: where UI elements sit on the screen. Shared by drawing, press routing and the runner's
// `click`, so what is drawn is what takes the press.
//
// A canvas covers the whole screen. Its scale is the smaller of screen/reference on the two axes,
// so a layout made for the reference resolution fits on any landscape screen and elements
// anchored to an edge or corner stay there; on a portrait screen the reference is taken on its
// side (800 x 1000 for 1000 x 800), so anything centred must fit the reference's short side across.
// A stretched element covers its parent entirely (dimming covers, backgrounds), but elements are
// anchored inside the part of their parent that lies in the screen's safe area, so corners stay
// clear of notches and rounded screen corners. Object scale and rotation do not apply to UI
// rectangles.
#pragma once
#include <optional>
#include <vector>

#include "platform/Renderer.h"
#include "platform/Ui.h"

namespace dw {

class UiLayout {
 public:
  // The canvas an element belongs to: the nearest enabled Canvas on the object or above it.
  static Canvas* CanvasOf(const SceneObject& o);
  // Screen pixels per reference pixel.
  static float ScaleOf(const Canvas& c);
  // The part of r inside the screen's safe area (r itself when they do not overlap).
  static PixelRect SafeFrame(const PixelRect& r);
  // Screen rectangle of an object with a UiRect under a canvas; none otherwise.
  static std::optional<PixelRect> RectOf(const SceneObject& o);
  // Live canvases in draw order: sorting order, then scene order (later on top).
  static std::vector<Canvas*> CanvasesInDrawOrder(const World& w);
  // Objects of a canvas that are active in the hierarchy, parents before children, in draw order.
  // Subtrees under another canvas belong to that one.
  static std::vector<SceneObject*> Elements(const Canvas& c);
  static bool Contains(const PixelRect& r, Vec2 p) {
    return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h;
  }
};

}  // namespace dw
