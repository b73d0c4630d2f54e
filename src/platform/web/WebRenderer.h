// WebRenderer: the browser's drawing backend, on a 2D canvas. The page's script (page/dogweek.js,
// object `DW`) holds the canvas and the pictures: the browser draws each SVG itself at the size it
// lands on the canvas, which is sized in device pixels, so pictures are crisp at any pixel ratio.
// Text is DejaVu Sans, loaded by the page as a web font and wrapped the way the desktop wraps it.
#pragma once
#include "platform/Renderer.h"

namespace dw {

class WebRenderer : public Renderer {
 public:
  Vec2 OutputSize() const override;
  void Clear(Color c) override;
  void FillRect(const PixelRect& r, Color c) override;
  void DrawPicture(const PictureDraw& d) override;
  void DrawText(const TextDraw& d) override;
  Vec2 MeasureText(const std::string& text, float pixelSize, float maxWidth) override;
  void SetClip(const PixelRect* r) override;
};

}  // namespace dw
