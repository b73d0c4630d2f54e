/*
 * Moves a 32-bit surface's pixels in place, row by row, and copies a rectangle of them out and
 * back in. The kept copy packs its rows without the surface's pitch and remembers the clipped
 * rectangle it came from, so putting it back needs no position.
 */
#include "platform/sdl/ShiftPixels.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace dw {

bool ShiftPixels(SDL_Surface* s, int dx, int dy) {
  if (!s || !s->pixels || SDL_MUSTLOCK(s) || s->format->BytesPerPixel != 4) return false;
  if (std::abs(dx) >= s->w || std::abs(dy) >= s->h) return true;  // nothing of it stays
  // The part of a row that stays: 100 pixels wide with dx = -3 leaves 97, so 388 bytes go from
  // byte 12 to byte 0.
  const size_t bytes = static_cast<size_t>(s->w - std::abs(dx)) * 4;
  auto* base = static_cast<unsigned char*>(s->pixels);
  auto row = [&](int y) { return base + static_cast<ptrdiff_t>(y) * s->pitch; };
  auto move = [&](int y) {
    unsigned char* from = row(y - dy) + (dx < 0 ? -dx * 4 : 0);
    unsigned char* to = row(y) + (dx > 0 ? dx * 4 : 0);
    // With dy = 0 both ends lie in the same row and can overlap, which memcpy does not allow.
    std::memmove(to, from, bytes);
  };
  // Rows are taken before they are overwritten: from the far end when moving down.
  if (dy > 0) {
    for (int y = s->h - 1; y >= dy; --y) move(y);
  } else {
    for (int y = 0; y < s->h + dy; ++y) move(y);
  }
  return true;
}

KeptPixels KeepPixels(SDL_Surface* s, const DamageRect& r) {
  KeptPixels k;
  if (!s || !s->pixels || s->format->BytesPerPixel != 4) return k;
  k.at = Intersect(r, {0, 0, s->w, s->h});
  k.pixels.resize(static_cast<size_t>(k.at.w) * static_cast<size_t>(std::max(0, k.at.h)));
  for (int y = 0; y < k.at.h; ++y)
    std::memcpy(k.pixels.data() + static_cast<size_t>(y) * k.at.w,
                static_cast<unsigned char*>(s->pixels) + static_cast<ptrdiff_t>(k.at.y + y) * s->pitch + k.at.x * 4,
                static_cast<size_t>(k.at.w) * 4);
  return k;
}

void PutBack(SDL_Surface* s, const KeptPixels& k) {
  if (!s || !s->pixels || k.pixels.empty()) return;
  for (int y = 0; y < k.at.h; ++y)
    std::memcpy(static_cast<unsigned char*>(s->pixels) + static_cast<ptrdiff_t>(k.at.y + y) * s->pitch + k.at.x * 4,
                k.pixels.data() + static_cast<size_t>(y) * k.at.w, static_cast<size_t>(k.at.w) * 4);
}

}  // namespace dw
