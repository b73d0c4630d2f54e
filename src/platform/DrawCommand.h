// DrawCommand: one drawing call of a frame, kept until the frame is flushed. The desktop and the
// browser renderers both record their frames this way and redraw only where a frame differs from
// the one before (DamageTracker), so they share the record, its hash and its bounds in pixels.
#pragma once
#include <cstdint>
#include <optional>

#include "platform/DamageTracker.h"
#include "platform/Renderer.h"

namespace dw {

struct DrawCommand {
  enum class Kind { CLEAR, FILL, PICTURE, TEXT } kind = Kind::CLEAR;
  Color color{};
  PixelRect rect{};
  PictureDraw picture;
  TextDraw text;
  std::optional<DamageRect> clip;  // whole pixels
  DamageRect bounds;               // every pixel it may touch

  static DrawCommand Clear(Color c);  // touches everything, under no clip
  static DrawCommand Fill(const PixelRect& r, Color c);
  static DrawCommand Picture(const PictureDraw& d);
  static DrawCommand Text(const TextDraw& d);
  // The command drawn under `clip`, touching the pixels of `reach` within it.
  DrawCommand Within(const std::optional<DamageRect>& clip, const DamageRect& reach) &&;
};

// A hash of everything that decides a command's pixels (not its bounds, which follow from them).
uint64_t HashOf(const DrawCommand& c);

// The whole pixels around a rectangle, `slack` wider on every side (none with no width or height).
DamageRect Around(const PixelRect& r, float slack);
DamageRect Clipped(const DamageRect& b, const std::optional<DamageRect>& clip);

}  // namespace dw
