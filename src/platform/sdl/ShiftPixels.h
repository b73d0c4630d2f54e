// ShiftPixels: moves a surface's pixels by whole pixels, so that what stood at p stands at
// p + (dx, dy). What moves off the surface is lost; what it uncovers keeps stale pixels for the
// caller to redraw. A scrolling camera moves the last frame this way instead of redrawing it.
#pragma once

struct SDL_Surface;

namespace dw {

// False (and nothing moved) when the surface's pixels cannot be written directly.
bool ShiftPixels(SDL_Surface* s, int dx, int dy);

}  // namespace dw
