// DrawCommand: one drawing call of a frame, kept until the frame is flushed. The desktop and the
// browser renderers both record their frames this way and redraw only where a frame differs from
// the one before (DamageTracker), so they share the record, its hash and its bounds in pixels.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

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

// FNV-1a over the bytes of each value.
struct CommandHasher {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void Add(const T& v) {
    Bytes(&v, sizeof v);
  }
  void Add(const std::string& s) {
    Add(s.size());
    Bytes(s.data(), s.size());
  }
  void Add(const std::optional<DamageRect>& clip) {
    Add(clip.has_value());
    if (clip) Add(*clip);
  }
  template <class... T>
  uint64_t All(const T&... v) {
    (Add(v), ...);
    return h;
  }
};

// A hash of everything that decides a command's pixels (not its bounds, which follow from them).
uint64_t HashOf(const DrawCommand& c);

// The whole pixels around a rectangle, `slack` wider on every side (none with no width or height).
DamageRect Around(const PixelRect& r, float slack);
DamageRect Clipped(const DamageRect& b, const std::optional<DamageRect>& clip);

}  // namespace dw
