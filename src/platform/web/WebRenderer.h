// WebRenderer: the browser's drawing backend, on a 2D canvas. The page's script (page/dogweek.js,
// object `DW`) holds the canvas and the pictures: the browser draws each SVG itself at the size it
// lands on the canvas, which is sized in device pixels, so pictures are crisp at any pixel ratio.
// Text is DejaVu Sans, loaded by the page as a web font and wrapped the way the desktop wraps it.
//
// A canvas keeps its pixels from frame to frame, and drawing on it is what a phone's frame costs,
// so the frame's calls are recorded and Flush() redraws only where they differ from the frame
// before (the desktop's DamageTracker): scenery that stands still costs nothing, a walking dog two
// dog-sized rectangles. A picture the page has not decoded yet draws nothing and makes the frame
// incomplete (the page keeps its loading cover up), and the next frame is drawn whole.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/DamageTracker.h"
#include "platform/DrawCommand.h"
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

  // Call before a frame's drawing, and Flush() after it.
  void BeginFrame();
  void Flush();
  // The last flushed frame lacked a picture the page had not decoded yet.
  bool Incomplete() const { return incomplete_; }
  // The next frame is drawn whole (the page lost or cleared the canvas).
  void Invalidate() { damage_.Invalidate(); }
  // For the page's tests: the next frame drawn in parts is drawn again whole at once, and the page
  // compares the two pictures (DW.redrawCheck): redrawing only the damage must leave no trace.
  void CheckNextPartialFrame() { check_ = true; }

  struct Stats {
    long fullRedraws = 0, partialRedraws = 0, skipped = 0;  // frames drawn whole, in parts, not at all
  };
  const Stats& GetStats() const { return stats_; }

 private:
  void Record(DrawCommand c);
  // False when the picture is not decoded yet.
  bool Exec(const DrawCommand& c, const DamageRect* within);
  void ApplyClip(const std::optional<DamageRect>& clip);

  DamageTracker damage_;
  std::vector<DrawCommand> commands_;
  std::optional<DamageRect> clip_;     // the clip being recorded
  std::optional<DamageRect> applied_;  // the clip the canvas has now
  bool appliedValid_ = false;
  bool incomplete_ = false;
  bool check_ = false;
  Stats stats_;
  // Text sizes asked of the page, by text, size and wrap width (text rarely changes).
  std::map<std::tuple<std::string, float, float>, Vec2> measured_;
};

}  // namespace dw
