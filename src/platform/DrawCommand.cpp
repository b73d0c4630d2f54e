/*
 * Builds the records of drawing calls and works out what the damage tracking needs from them: a
 * hash and pixel bounds. A factory fills in the fields of its kind, then Within adds the clip and
 * cuts the bounds to it.
 */
#include "platform/DrawCommand.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace dw {

DrawCommand DrawCommand::Clear(Color c) {
  DrawCommand cmd;
  cmd.color = c;
  // About a million pixels each way stands in for the whole screen, whose size is not known here;
  // DamageTracker::Add cuts it down.
  cmd.bounds = {0, 0, 1 << 20, 1 << 20};
  return cmd;
}

DrawCommand DrawCommand::Fill(const PixelRect& r, Color c) {
  DrawCommand cmd;
  cmd.kind = Kind::FILL;
  cmd.color = c;
  cmd.rect = r;
  return cmd;
}

DrawCommand DrawCommand::Picture(const PictureDraw& d) {
  DrawCommand cmd;
  cmd.kind = Kind::PICTURE;
  cmd.picture = d;
  return cmd;
}

DrawCommand DrawCommand::Text(const TextDraw& d) {
  DrawCommand cmd;
  cmd.kind = Kind::TEXT;
  cmd.text = d;
  return cmd;
}

DrawCommand DrawCommand::Within(const std::optional<DamageRect>& area, const DamageRect& reach) && {
  clip = area;
  bounds = Clipped(reach, area);
  return std::move(*this);
}

uint64_t HashOf(const DrawCommand& c) {
  const PictureDraw& p = c.picture;
  const TextDraw& t = c.text;
  switch (c.kind) {
    // The leading number keeps the kinds apart, so equal values in two kinds do not feed the hash
    // the same bytes.
    case DrawCommand::Kind::CLEAR: return CommandHasher().All(0, c.color);
    case DrawCommand::Kind::FILL: return CommandHasher().All(1, c.color, c.rect, c.clip);
    case DrawCommand::Kind::PICTURE:
      return CommandHasher().All(2, p.picture, p.dest, p.source, p.rotationDeg, p.pivot, p.flipX, p.flipY, p.tint,
                                 c.clip);
    case DrawCommand::Kind::TEXT:
      return CommandHasher().All(3, t.text, t.box, t.pixelSize, t.color, t.align, t.wrap, c.clip);
  }
  return 0;
}

DamageRect Around(const PixelRect& r, float slack) {
  // Rounds outwards: x 10.2, width 5 and slack 1 give 9 to 17, so w is 8.
  int x0 = static_cast<int>(std::floor(r.x - slack)), y0 = static_cast<int>(std::floor(r.y - slack));
  int x1 = static_cast<int>(std::ceil(r.x + r.w + slack)), y1 = static_cast<int>(std::ceil(r.y + r.h + slack));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

DamageRect Clipped(const DamageRect& b, const std::optional<DamageRect>& clip) {
  return clip ? Intersect(b, *clip) : b;
}

}  // namespace dw
