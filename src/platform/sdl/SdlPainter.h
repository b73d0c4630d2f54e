// SdlPainter: draws one call at once on a renderer's target, through SDL with the shortcuts its
// software renderer allows: blended fills written straight into the pixels, flat pictures drawn as
// fills, opaque pictures copied without blending.
#pragma once
#include <SDL.h>

#include "platform/Renderer.h"
#include "platform/sdl/PictureStore.h"
#include "platform/sdl/SdlTarget.h"
#include "platform/sdl/TextPictures.h"

namespace dw {

class SdlPainter {
 public:
  SdlPainter(const SdlTarget& target, PictureStore& pictures, TextPictures& texts)
      : target_(target), pictures_(pictures), texts_(texts) {}

  // The whole target, or only `within` (a clear ignores the clip).
  void Clear(Color c, const SDL_Rect* within);
  void Fill(const PixelRect& r, Color c);
  void Picture(const PictureDraw& d);
  void Text(const TextDraw& d);

  // The pixels drawing goes to, when they can be written without SDL (the software renderer on its
  // own surface or the window's, no render target set).
  SDL_Surface* Direct() const;

 private:
  const SdlTarget& target_;
  PictureStore& pictures_;
  TextPictures& texts_;
};

}  // namespace dw
