// ShiftPixels: moves a surface's pixels by whole pixels, so that what stood at p stands at
// p + (dx, dy). What moves off the surface is lost; what it uncovers keeps stale pixels for the
// caller to redraw. A scrolling camera moves the last frame this way instead of redrawing it;
// the parts of it that stay where they were are kept aside and put back.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/DamageTracker.h"

struct SDL_Surface;

namespace dw {

// False (and nothing moved) when the surface's pixels cannot be written directly.
bool ShiftPixels(SDL_Surface* s, int dx, int dy);

// A surface's pixels in a rectangle (within the surface), kept to be put back.
struct KeptPixels {
  DamageRect at;
  std::vector<uint32_t> pixels;
};
KeptPixels KeepPixels(SDL_Surface* s, const DamageRect& r);
void PutBack(SDL_Surface* s, const KeptPixels& kept);

}  // namespace dw
