#include "platform/sdl/ShiftPixels.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace dw {

bool ShiftPixels(SDL_Surface* s, int dx, int dy) {
  if (!s || !s->pixels || SDL_MUSTLOCK(s) || s->format->BytesPerPixel != 4) return false;
  if (std::abs(dx) >= s->w || std::abs(dy) >= s->h) return true;  // nothing of it stays
  const size_t bytes = static_cast<size_t>(s->w - std::abs(dx)) * 4;
  auto* base = static_cast<unsigned char*>(s->pixels);
  auto row = [&](int y) { return base + static_cast<ptrdiff_t>(y) * s->pitch; };
  auto move = [&](int y) {
    unsigned char* from = row(y - dy) + (dx < 0 ? -dx * 4 : 0);
    unsigned char* to = row(y) + (dx > 0 ? dx * 4 : 0);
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

}  // namespace dw
