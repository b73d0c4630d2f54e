/*
 * Clips the rectangle to the surface and the optional clip, then blends by table lookup. Alpha and
 * colour are fixed for the whole fill, so each channel's result depends only on its old byte, and
 * the divisions are done 256 times per channel instead of once per pixel.
 */
#include "platform/sdl/BlendFill.h"

#include <algorithm>

namespace dw {

SDL_Rect FillPixels(const SDL_FRect& r) {
  return {static_cast<int>(r.x), static_cast<int>(r.y), std::max(static_cast<int>(r.w), 1),
          std::max(static_cast<int>(r.h), 1)};
}

bool BlendFillSupports(const SDL_Surface* s) {
  return s && s->pixels && !SDL_MUSTLOCK(s) &&
         (s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888);
}

void BlendFill(SDL_Surface* s, const SDL_Rect& rect, const SDL_Rect* clip, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  if (!BlendFillSupports(s) || a == 0) return;
  int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
  int x1 = std::min(rect.x + rect.w, s->w), y1 = std::min(rect.y + rect.h, s->h);
  if (clip) {
    x0 = std::max(x0, clip->x);
    y0 = std::max(y0, clip->y);
    x1 = std::min(x1, clip->x + clip->w);
    y1 = std::min(y1, clip->y + clip->h);
  }
  if (x0 >= x1 || y0 >= y1) return;
  // SDL's blended fill: the colour premultiplied by alpha, plus what was there times (255 - alpha),
  // each product truncated by a division by 255. One table per channel holds the whole result.
  const unsigned inva = 255u - a;
  Uint32 red[256], green[256], blue[256], alpha[256];
  const unsigned pr = r * a / 255u, pg = g * a / 255u, pb = b * a / 255u;
  // Entries are pre-shifted so a pixel is four lookups joined by OR. No sum exceeds inva + a =
  // 255, so nothing carries into the next channel: at a = 128, old 255 and new 255 give 127 + 128
  // = 255.
  for (unsigned d = 0; d < 256; ++d) {
    red[d] = (d * inva / 255u + pr) << 16;
    green[d] = (d * inva / 255u + pg) << 8;
    blue[d] = d * inva / 255u + pb;
    alpha[d] = (d * inva / 255u + a) << 24;
  }
  const bool keepsAlpha = s->format->format == SDL_PIXELFORMAT_ARGB8888;
  for (int y = y0; y < y1; ++y) {
    // Pitch counts bytes, so the row offset is added before the cast to pixels.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<long>(y) * s->pitch);
    for (int x = x0; x < x1; ++x) {
      const Uint32 p = row[x];
      const Uint32 top = keepsAlpha ? alpha[p >> 24] : (p & 0xFF000000u);
      row[x] = top | red[(p >> 16) & 255] | green[(p >> 8) & 255] | blue[p & 255];
    }
  }
}

}  // namespace dw
