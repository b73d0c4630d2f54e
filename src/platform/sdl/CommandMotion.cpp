#include "platform/sdl/CommandMotion.h"

#include "platform/sdl/BlendFill.h"
#include "platform/sdl/Placement.h"

namespace dw {

Motion MotionOf(const DrawCommand& c, int w, int h, PictureStore& pictures, TextPictures& texts) {
  auto covers = [&](const DamageRect& r) { return r.x <= 0 && r.y <= 0 && r.x + r.w >= w && r.y + r.h >= h; };
  if (c.clip && !covers(*c.clip)) return {};  // a clip edge does not move with the scenery
  CommandHasher look;
  look.Add(static_cast<int>(c.kind));
  if (c.kind == DrawCommand::Kind::CLEAR || c.kind == DrawCommand::Kind::FILL) {
    // The whole pixels it paints, as SDL and the blended fill take them (truncated).
    if (c.kind == DrawCommand::Kind::FILL) {
      SDL_Rect r = FillPixels({c.rect.x, c.rect.y, c.rect.w, c.rect.h});
      if (!covers({r.x, r.y, r.w, r.h})) return {};
    }
    return {Motion::Kind::COVERS, look.All(c.color)};
  }
  if (c.kind == DrawCommand::Kind::TEXT) {
    const TextDraw& d = c.text;
    Texture* t = texts.Text(d.text, d.pixelSize, TextWrap(d), d.align);
    if (!t) return {};
    SDL_FRect at = TextPlace(d, t->w, t->h);
    return {Motion::Kind::SHIFTS, look.All(d.text, d.pixelSize, TextWrap(d), d.align, d.color), static_cast<int>(at.x),
            static_cast<int>(at.y)};
  }
  const PictureDraw& d = c.picture;
  if (d.rotationDeg != 0 || d.source.w <= 0 || d.source.h <= 0) return {};
  Texture* t = pictures.Held(d.picture, FullSide(d.dest.w, d.source.w), FullSide(d.dest.h, d.source.h));
  if (!t) return {};  // not held: hidden this frame, so redrawn where it lies
  Placement at = Place(d, t->w, t->h);
  DamageRect dst{static_cast<int>(at.dst.x), static_cast<int>(at.dst.y), static_cast<int>(at.dst.w),
                 static_cast<int>(at.dst.h)};
  look.All(d.picture, t->w, t->h, d.tint, d.flipX, d.flipY, dst.w, dst.h);
  if (t->traits.flat) {
    bool border = FlatBorderShown(t->traits, d, at.dst);
    DamageRect inside = border ? DamageRect{dst.x + 1, dst.y + 1, dst.w - 2, dst.h - 2} : dst;
    if (covers(inside))
      return {Motion::Kind::COVERS, CommandHasher().All(t->traits.cells[PictureTraits::kInside], d.tint)};
    return {Motion::Kind::SHIFTS, look.All(border, t->traits.cells), dst.x, dst.y};
  }
  // A stretched copy cut by the screen's edge samples its picture by where the edge cuts it.
  bool stretched = dst.w != at.src.w || dst.h != at.src.h;
  if (stretched && (dst.x < 0 || dst.y < 0 || dst.x + dst.w > w || dst.y + dst.h > h)) return {};
  return {Motion::Kind::SHIFTS, look.All(at.src, d.pivot), dst.x, dst.y};
}

}  // namespace dw
