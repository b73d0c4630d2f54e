/*
 * Turns each draw call into SDL calls or direct pixel writes straight away, keeping no queue of
 * its own. A call that would show nothing returns early; a picture or text then gets its texture
 * from its store, is placed, and is copied with the tint set on the texture. Plain fills and flat
 * pictures meet in one fill routine, which chooses between SDL and the pixels themselves. Since
 * both routes reach the same pixels, SDL's pending work must be flushed before a direct write.
 */
#include "platform/sdl/SdlPainter.h"

#include "platform/sdl/BlendFill.h"
#include "platform/sdl/Placement.h"

namespace dw {

namespace {

// A rectangle fill; a blended one goes straight into `direct` when the pixels can be written there.
void FillAt(SDL_Renderer* r, SDL_Surface* direct, const SDL_FRect& at, Uint8 cr, Uint8 cg, Uint8 cb, Uint8 a) {
  if (a == 0 || at.w <= 0 || at.h <= 0) return;
  if (a < 255 && direct) {
    SDL_RenderFlush(r);  // what SDL still holds comes first
    SDL_Rect clip;
    SDL_RenderGetClipRect(r, &clip);
    // This write bypasses SDL, so SDL's clip has to be handed over; null means unclipped.
    BlendFill(direct, FillPixels(at), SDL_RenderIsClipEnabled(r) ? &clip : nullptr, cr, cg, cb, a);
    return;
  }
  SDL_SetRenderDrawBlendMode(r, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, cr, cg, cb, a);
  SDL_RenderFillRectF(r, &at);
}

void FillCell(SDL_Renderer* r, SDL_Surface* direct, Uint32 argb, Color tint, const SDL_FRect& at) {
  // Bytes multiply and round down: a channel of 200 under a tint byte of 128 gives 25600 / 255 =
  // 100.
  FillAt(r, direct, at, static_cast<Uint8>(((argb >> 16) & 255) * U8(tint.r) / 255),
         static_cast<Uint8>(((argb >> 8) & 255) * U8(tint.g) / 255),
         static_cast<Uint8>((argb & 255) * U8(tint.b) / 255), static_cast<Uint8>((argb >> 24) * U8(tint.a) / 255));
}

// A flat picture as fills: its inside, and its border where it is shown.
void DrawFlat(SDL_Renderer* r, SDL_Surface* direct, const PictureTraits& traits, const PictureDraw& d,
              const SDL_FRect& dst) {
  if (!FlatBorderShown(traits, d, dst)) return FillCell(r, direct, traits.cells[PictureTraits::kInside], d.tint, dst);
  // With x = 10 and w = 20 the columns start at 10, 11 and 29, 1, 18 and 1 wide. They don't
  // overlap, so a translucent border blends only once.
  const float xs[3] = {dst.x, dst.x + 1, dst.x + dst.w - 1}, ws[3] = {1, dst.w - 2, 1};
  const float ys[3] = {dst.y, dst.y + 1, dst.y + dst.h - 1}, hs[3] = {1, dst.h - 2, 1};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      // Cells are stored row by row; flipped in x, the top left corner takes cell 2 instead of 0.
      int cell = (d.flipY ? 2 - row : row) * 3 + (d.flipX ? 2 - col : col);
      FillCell(r, direct, traits.cells[cell], d.tint, {xs[col], ys[row], ws[col], hs[row]});
    }
}

}  // namespace

SDL_Surface* SdlPainter::Direct() const {
  // With a render target set, drawing lands in that texture, not in the surface.
  if (!target_.softwareTextures || SDL_GetRenderTarget(target_.renderer)) return nullptr;
  SDL_Surface* s = target_.surface;
  if (!s)
    if (SDL_Window* w = SDL_RenderGetWindow(target_.renderer)) s = SDL_GetWindowSurface(w);
  return BlendFillSupports(s) ? s : nullptr;
}

void SdlPainter::Clear(Color c, const SDL_Rect* within) {
  SDL_Renderer* r = target_.renderer;
  if (within) {
    // Inside a damaged rectangle only: a clear ignores the clip, a fill does not.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, U8(c.r), U8(c.g), U8(c.b), U8(c.a));
    SDL_RenderFillRect(r, within);
    return;
  }
  SDL_SetRenderDrawColor(r, U8(c.r), U8(c.g), U8(c.b), U8(c.a));
  SDL_RenderClear(r);
}

void SdlPainter::Fill(const PixelRect& r, Color c) {
  if (r.w <= 0 || r.h <= 0 || c.a <= 0) return;
  // An opaque fill needs no blending; blended full-screen fills cost milliseconds through SDL.
  FillAt(target_.renderer, Direct(), {r.x, r.y, r.w, r.h}, U8(c.r), U8(c.g), U8(c.b), U8(c.a));
}

void SdlPainter::Picture(const PictureDraw& d) {
  if (d.picture.empty() || d.dest.w <= 0 || d.dest.h <= 0 || d.tint.a <= 0) return;
  if (d.source.w <= 0 || d.source.h <= 0) return;
  SDL_Renderer* r = target_.renderer;
  // The whole picture's pixel size, of which `source` is the part shown.
  Texture* t = pictures_.Picture(d.picture, FullSide(d.dest.w, d.source.w), FullSide(d.dest.h, d.source.h));
  // The placeholder is placed as a 16 by 16 picture.
  SDL_Texture* tex = t ? t->tex : pictures_.Placeholder();
  if (!tex) return;
  Placement at = Place(d, t ? t->w : 16, t ? t->h : 16);
  // Fills are axis-aligned, so a turned flat picture is copied as a texture.
  if (t && t->traits.flat && d.rotationDeg == 0) return DrawFlat(r, Direct(), t->traits, d, at.dst);
  SDL_SetTextureColorMod(tex, U8(d.tint.r), U8(d.tint.g), U8(d.tint.b));
  SDL_SetTextureAlphaMod(tex, U8(d.tint.a));
  // Even an opaque picture must blend once its tint is translucent.
  SDL_SetTextureBlendMode(tex, t && t->traits.opaque && d.tint.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
  if (d.rotationDeg == 0 && flip == 0) {
    SDL_RenderCopyF(r, tex, &at.src, &at.dst);
  } else {
    // SDL wants the centre in pixels from the destination's corner: a pivot of 0.5, 0.5 on 80 by
    // 40 gives 40, 20.
    SDL_FPoint center{d.pivot.x * at.dst.w, d.pivot.y * at.dst.h};
    SDL_RenderCopyExF(r, tex, &at.src, &at.dst, d.rotationDeg, &center, static_cast<SDL_RendererFlip>(flip));
  }
}

void SdlPainter::Text(const TextDraw& d) {
  if (d.text.empty() || d.pixelSize <= 0 || d.color.a <= 0) return;
  Texture* t = texts_.Text(d.text, d.pixelSize, TextWrap(d), d.align);
  if (!t) return;
  SDL_FRect dst = TextPlace(d, t->w, t->h);
  // The store isn't told the colour, so it is applied here at each draw.
  SDL_SetTextureColorMod(t->tex, U8(d.color.r), U8(d.color.g), U8(d.color.b));
  SDL_SetTextureAlphaMod(t->tex, U8(d.color.a));
  SDL_RenderCopyF(target_.renderer, t->tex, nullptr, &dst);
}

}  // namespace dw
