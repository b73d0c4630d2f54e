/*
 * Draws recorded commands onto the window or a back buffer, limited to the damaged rectangles and
 * to what nothing opaque covers. Commands become layers of touched and opaque pixels, and
 * VisibleLayers picks the indices worth running; the two picture queries go through the same
 * layers, so they name what a whole redraw would paint. Fit invalidates the damage when the
 * target's size changes, and Draw then follows the tracker's result.
 */
#include "platform/sdl/FrameReplay.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "platform/sdl/Occlusion.h"
#include "platform/sdl/Placement.h"

namespace dw {

namespace {

DamageRect FromSdl(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }
SDL_Rect ToSdl(const DamageRect& r) { return {r.x, r.y, r.w, r.h}; }

// The pixels a recorded command paints opaquely, for hiding what lies under it: whole pixels
// as the software renderer takes them (it truncates rectangles). A picture not held yet hides
// nothing (what it would hide that is not hidden otherwise is shown, so it is held).
DamageRect OpaquePart(const DrawCommand& c, PictureStore& pictures) {
  DamageRect part;
  if (c.kind == DrawCommand::Kind::CLEAR) return c.bounds;
  if (c.kind == DrawCommand::Kind::FILL && U8(c.color.a) == 255) {
    part = {static_cast<int>(c.rect.x), static_cast<int>(c.rect.y), static_cast<int>(c.rect.w),
            static_cast<int>(c.rect.h)};
  } else if (c.kind == DrawCommand::Kind::PICTURE) {
    const PictureDraw& d = c.picture;
    if (d.rotationDeg != 0 || U8(d.tint.a) != 255 || d.source.w <= 0 || d.source.h <= 0) return {};
    Texture* t = pictures.Held(d.picture, FullSide(d.dest.w, d.source.w), FullSide(d.dest.h, d.source.h));
    if (!t) return {};
    SDL_FRect dst = Place(d, t->w, t->h).dst;
    part = {static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
    if (t->traits.flat) {
      // The top byte is the alpha: 0x80336699 gives 0x80, and a flat picture like that hides
      // nothing.
      if ((t->traits.cells[PictureTraits::kInside] >> 24) != 0xFF) return {};
      // A shown border is left out of the opaque part: 10 by 10 at 0,0 becomes 8 by 8 at 1,1.
      if (FlatBorderShown(t->traits, d, dst)) part = {part.x + 1, part.y + 1, part.w - 2, part.h - 2};
    } else if (!t->traits.opaque) {
      return {};
    }
  }
  if (part.Empty()) return {};
  return Clipped(part, c.clip);
}

std::vector<Layer> LayersOf(const std::vector<DrawCommand>& commands, PictureStore& pictures) {
  std::vector<Layer> layers;
  layers.reserve(commands.size());
  // One layer per command, in the same order, so a layer's index also serves for the commands and
  // for `skip`.
  for (auto& c : commands) layers.push_back({c.bounds, OpaquePart(c, pictures)});
  return layers;
}

}  // namespace

std::vector<const PictureDraw*> ShownPictures(const std::vector<DrawCommand>& commands, PictureStore& pictures, int w,
                                              int h) {
  std::vector<const PictureDraw*> shown;
  for (size_t i : VisibleLayers(LayersOf(commands, pictures), {0, 0, w, h}))
    if (commands[i].kind == DrawCommand::Kind::PICTURE) shown.push_back(&commands[i].picture);
  return shown;
}

bool LacksShownPicture(const std::vector<DrawCommand>& commands, PictureStore& pictures, int w, int h) {
  for (const PictureDraw* d : ShownPictures(commands, pictures, w, h)) {
    // PictureBatch makes nothing for an empty source or a file that is not ok, so counting one
    // here could leave a caller waiting for good.
    if (d->source.w <= 0 || d->source.h <= 0 || !pictures.File(d->picture).ok) continue;
    if (!pictures.Held(d->picture, FullSide(d->dest.w, d->source.w), FullSide(d->dest.h, d->source.h))) return true;
  }
  return false;
}

void FrameReplay::Fit(int w, int h, DamageTracker& damage) {
  if (inPlace_) {
    if (backW_ != w || backH_ != h) damage.Invalidate();  // a new window surface
    backW_ = w;
    backH_ = h;
  } else if (!back_ || backW_ != w || backH_ != h) {
    if (back_) SDL_DestroyTexture(back_);
    // A 0 by 0 window gets a 1 by 1 texture while backW_ and backH_ keep the 0, so the next Fit
    // finds them equal and does not make it again.
    back_ = SDL_CreateTexture(target_.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, std::max(1, w),
                              std::max(1, h));
    backW_ = w;
    backH_ = h;
    damage.Invalidate();
  }
}

void FrameReplay::Release() {
  if (back_) SDL_DestroyTexture(back_);
  back_ = nullptr;
}

bool FrameReplay::Draw(const std::vector<DrawCommand>& commands, const DamageTracker::Result& todo,
                       DamageTracker& damage, SdlPainter& painter, PictureStore& pictures,
                       const std::vector<bool>& skip) {
  SDL_Renderer* renderer = target_.renderer;
  auto run = [&](const DrawCommand& c, const SDL_Rect* within) {
    std::optional<DamageRect> clip = c.clip;
    // The command's own clip still holds inside the damage: 0,0 100x50 within 80,40 40x40 leaves
    // 80,40 20x10.
    if (within) clip = clip ? Intersect(*clip, FromSdl(*within)) : FromSdl(*within);
    if (clip && clip->Empty()) return;
    SDL_Rect pixels = clip ? ToSdl(*clip) : SDL_Rect{};
    SDL_RenderSetClipRect(renderer, clip ? &pixels : nullptr);
    switch (c.kind) {
      case DrawCommand::Kind::CLEAR: painter.Clear(c.color, within); break;
      case DrawCommand::Kind::FILL: painter.Fill(c.rect, c.color); break;
      case DrawCommand::Kind::PICTURE: painter.Picture(c.picture); break;
      case DrawCommand::Kind::TEXT: painter.Text(c.text); break;
    }
  };
  bool onBack = !inPlace_ && back_ && SDL_SetRenderTarget(renderer, back_) == 0;
  // No back buffer: the whole frame is drawn on the window itself.
  bool full = todo.full || (!onBack && !inPlace_);
  const std::vector<Layer> layers = LayersOf(commands, pictures);
  if (full) {
    for (size_t i : VisibleLayers(layers, {0, 0, backW_, backH_})) run(commands[i], nullptr);
  } else {
    for (auto& r : todo.rects) {
      SDL_Rect within = ToSdl(r);
      // Visibility is worked out per rectangle, as a command covered in one may show in another.
      for (size_t i : VisibleLayers(layers, r))
        if (skip.empty() || !skip[i]) run(commands[i], &within);
    }
  }
  SDL_RenderSetClipRect(renderer, nullptr);
  if (onBack) {
    SDL_SetRenderTarget(renderer, nullptr);
    // Without blending, the back buffer replaces the window's pixels whatever alpha it holds.
    SDL_SetTextureBlendMode(back_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, back_, nullptr, nullptr);
  } else if (!inPlace_) {
    // This frame went straight to the window, which does not keep it, and the back buffer missed
    // it, so the next one must be drawn whole.
    damage.Invalidate();
  }
  return full;
}

}  // namespace dw
