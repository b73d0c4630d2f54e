// SdlTarget: what a renderer draws on, shared by its parts. An off-screen renderer owns its surface
// and SDL's software renderer on it, and makes both anew when resized, so its parts hold this
// object, not the pointers.
#pragma once

struct SDL_Renderer;
struct SDL_Surface;

namespace dw {

struct SdlTarget {
  SDL_Surface* surface = nullptr;    // off-screen target (owned), or null for a window renderer
  SDL_Renderer* renderer = nullptr;  // owned when off-screen
  bool owned = false;
  bool softwareTextures = false;  // SDL's software renderer: a texture is a surface in memory
};

}  // namespace dw
