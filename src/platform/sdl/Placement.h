// Placement: where a draw lands on SDL's software renderer, in whole pixels. Recording a frame,
// hiding what lies under opaque draws and drawing all place a draw the same way.
#pragma once
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Renderer.h"
#include "platform/sdl/PictureTraits.h"

namespace dw {

// A colour channel (0..1) as a byte.
inline Uint8 U8(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Where a draw's texture of tw x th lands: the part of it shown, and the whole-pixel rectangle.
struct Placement {
  SDL_Rect src;
  SDL_FRect dst;
};
Placement Place(const PictureDraw& d, int tw, int th);

// Whether a flat picture is drawn with its one-pixel border (the whole picture, big enough, with
// a border unlike its inside) or as one fill of its inside colour.
bool FlatBorderShown(const PictureTraits& traits, const PictureDraw& d, const SDL_FRect& dst);

// Where a text's texture of w x h lands in its box.
SDL_FRect TextPlace(const TextDraw& d, int w, int h);
// The width a text wraps at (0: one line).
int TextWrap(const TextDraw& d);

}  // namespace dw
