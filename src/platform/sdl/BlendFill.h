// BlendFill: a rectangle of one colour blended over a 32-bit surface, as SDL's software renderer
// blends it (the same rounding, so the same pixels) at a fraction of its cost.
//
// The house's daylight wash covers the whole screen every frame it is redrawn; SDL's generic
// blended fill spent several milliseconds on it at 1280x720.
#pragma once
#include <SDL.h>

namespace dw {

// The pixels SDL's software renderer fills for a rectangle given in floats (it truncates, and
// fills at least one pixel each way).
SDL_Rect FillPixels(const SDL_FRect& r);
// Whether BlendFill can write this surface's pixels (ARGB8888 or XRGB8888, not locked away).
bool BlendFillSupports(const SDL_Surface* s);
// Blends r, g, b at alpha a over the part of `rect` inside `clip` (when given) and the surface.
void BlendFill(SDL_Surface* s, const SDL_Rect& rect, const SDL_Rect* clip, Uint8 r, Uint8 g, Uint8 b, Uint8 a);

}  // namespace dw
