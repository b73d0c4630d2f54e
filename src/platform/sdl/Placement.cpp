#include "platform/sdl/Placement.h"

#include <algorithm>
#include <cmath>

namespace dw {

Placement Place(const PictureDraw& d, int tw, int th) {
  SDL_Rect src{static_cast<int>(std::lround(d.source.u * tw)), static_cast<int>(std::lround(d.source.v * th)),
               std::max(1, static_cast<int>(std::lround(d.source.w * tw))),
               std::max(1, static_cast<int>(std::lround(d.source.h * th)))};
  // Whole pixels: the software renderer truncates, and a 1:1 copy is the fast blit. The rasteriser
  // keeps the picture's own shape, so a texture may come out a pixel or two off the asked size:
  // copying it unscaled is invisible and several times cheaper than a resized copy.
  constexpr float kUnscaledSlack = 2.5f;
  float dw = std::fabs(d.dest.w - src.w) < kUnscaledSlack ? static_cast<float>(src.w) : std::round(d.dest.w);
  float dh = std::fabs(d.dest.h - src.h) < kUnscaledSlack ? static_cast<float>(src.h) : std::round(d.dest.h);
  float px = d.dest.x + d.pivot.x * d.dest.w, py = d.dest.y + d.pivot.y * d.dest.h;
  return {src, SDL_FRect{std::round(px - d.pivot.x * dw), std::round(py - d.pivot.y * dh), dw, dh}};
}

bool FlatBorderShown(const PictureTraits& traits, const PictureDraw& d, const SDL_FRect& dst) {
  bool whole = d.source.u == 0 && d.source.v == 0 && d.source.w == 1 && d.source.h == 1;
  return !traits.Plain() && whole && dst.w >= 3 && dst.h >= 3;
}

SDL_FRect TextPlace(const TextDraw& d, int w, int h) {
  float x = d.align == TextAlignH::LEFT    ? d.box.x
            : d.align == TextAlignH::RIGHT ? d.box.x + d.box.w - w
                                           : d.box.x + (d.box.w - w) * 0.5f;
  float y = d.box.y + (d.box.h - h) * 0.5f;
  return SDL_FRect{std::round(x), std::round(y), static_cast<float>(w), static_cast<float>(h)};
}

int TextWrap(const TextDraw& d) { return d.wrap && d.box.w > 0 ? static_cast<int>(d.box.w) : 0; }

}  // namespace dw
