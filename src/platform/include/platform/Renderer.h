// Renderer: what a backend draws with. The desktop window and the headless snapshot both
// implement it, so the same draw pass produces the same picture in both.
//
// Coordinates are output pixels, origin top-left, y down. Pictures are files under assets/art
// (SVG); a backend rasterises each at the pixel size it is drawn and caches it. A picture that is
// missing or broken draws a visible placeholder and logs one line, never fails.
#pragma once
#include <string>

#include "platform/Math.h"

namespace dw {

class World;

struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
};

// Part of a picture to draw, 0..1 of its width and height (FillImage cuts pictures with it).
struct SourceRect {
  float u = 0, v = 0, w = 1, h = 1;
};

enum class TextAlignH { LEFT, CENTER, RIGHT };

struct PictureDraw {
  std::string picture;
  PixelRect dest;
  SourceRect source;
  float rotationDeg = 0;   // clockwise on screen, about `pivot`
  Vec2 pivot{0.5f, 0.5f};  // 0..1 of dest
  bool flipX = false, flipY = false;
  Color tint{};  // multiplies the picture; alpha fades it
};

// The screen area a picture draw can touch: its rectangle, or for a rotated picture the square
// round the circle its farthest corner sweeps about the pivot.
PixelRect Reach(const PictureDraw& d);

struct TextDraw {
  std::string text;
  PixelRect box;  // wrapped inside box.w when `wrap`; vertically centred in box
  float pixelSize = 24;
  Color color{0, 0, 0, 1};
  TextAlignH align = TextAlignH::CENTER;
  bool wrap = true;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual Vec2 OutputSize() const = 0;  // pixels
  virtual void Clear(Color c) = 0;
  virtual void FillRect(const PixelRect& r, Color c) = 0;
  virtual void DrawPicture(const PictureDraw& d) = 0;
  virtual void DrawText(const TextDraw& d) = 0;
  // Width and height in pixels the text would take (wrapped at maxWidth when > 0).
  virtual Vec2 MeasureText(const std::string& text, float pixelSize, float maxWidth) = 0;
  // Limits later drawing to r (nullptr: the whole output). The world pass clips to the camera's
  // letter-boxed view so sprites never spill into the bars.
  virtual void SetClip(const PixelRect* r) { (void)r; }
  // A picture not drawn this frame (within half a view of the screen) that may be soon: a
  // backend may make it ready meanwhile, so the frame that first shows it does not wait for it.
  virtual void Expect(const PictureDraw& d) { (void)d; }
};

// The draw passes of one frame, in order: the camera's background and the world's sprites
// (sorting order, then depth), then world-space text and the screen canvases.
void DrawWorld(World& world, Renderer& r);  // sprites; implemented with the sprite service
void DrawUi(World& world, Renderer& r);     // canvases and text; implemented with the UI service
void DrawFrame(World& world, Renderer& r);  // both, in that order

}  // namespace dw
