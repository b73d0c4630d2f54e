#include "platform/sdl/BlendFill.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  for (unsigned d = 0; d < 256; ++d) {
    red[d] = (d * inva / 255u + pr) << 16;
    green[d] = (d * inva / 255u + pg) << 8;
    blue[d] = d * inva / 255u + pb;
    alpha[d] = (d * inva / 255u + a) << 24;
  }
  const bool keepsAlpha = s->format->format == SDL_PIXELFORMAT_ARGB8888;
#if defined(__SSE2__)
  // Four pixels at a time, the same sums: d * (255 - a) fits 16 bits, and for every such product
  // (v * 0x8081) >> 23 is v / 255 truncated, as the tables hold it.
  const __m128i zero = _mm_setzero_si128(), scale = _mm_set1_epi16(static_cast<short>(inva));
  const __m128i magic = _mm_set1_epi16(static_cast<short>(0x8081));
  const __m128i add =
      _mm_set_epi16(static_cast<short>(a), static_cast<short>(pr), static_cast<short>(pg), static_cast<short>(pb),
                    static_cast<short>(a), static_cast<short>(pr), static_cast<short>(pg), static_cast<short>(pb));
  const __m128i top = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  auto blend = [&](__m128i half) {
    return _mm_add_epi16(_mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(half, scale), magic), 7), add);
  };
#endif
  for (int y = y0; y < y1; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<long>(y) * s->pitch);
    int x = x0;
#if defined(__SSE2__)
    for (; x + 4 <= x1; x += 4) {
      auto* at = reinterpret_cast<__m128i*>(row + x);
      const __m128i p = _mm_loadu_si128(at);
      __m128i out = _mm_packus_epi16(blend(_mm_unpacklo_epi8(p, zero)), blend(_mm_unpackhi_epi8(p, zero)));
      if (!keepsAlpha) out = _mm_or_si128(_mm_andnot_si128(top, out), _mm_and_si128(top, p));
      _mm_storeu_si128(at, out);
    }
#endif
    for (; x < x1; ++x) {
      const Uint32 p = row[x];
      const Uint32 top = keepsAlpha ? alpha[p >> 24] : (p & 0xFF000000u);
      row[x] = top | red[(p >> 16) & 255] | green[(p >> 8) & 255] | blue[p & 255];
    }
  }
}

}  // namespace dw
