// Texture: a picture or a text made once and drawn often, with what is known of its pixels.
#pragma once
#include <cstddef>

#include "platform/sdl/PictureTraits.h"

struct SDL_Texture;

namespace dw {

struct Texture {
  SDL_Texture* tex = nullptr;
  int w = 0, h = 0;
  long lastUsed = 0;  // the frame it was last drawn in
  size_t bytes = 0;   // of pixels held
  PictureTraits traits;
};

}  // namespace dw
