/*
 * Renders a text on its first request and hands back the cached texture after that. Text looks its
 * key up, and on a miss gets a font from Font, renders, and stores the result even when it has no
 * texture. EndFrame advances the frame count that Text stamps on entries and sweeps by that stamp.
 * The destructor releases fonts only, so Clear must run while the renderer lives.
 */
#include "platform/sdl/TextPictures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace dw {

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr long kTextIdleFrames = 180;

}  // namespace

size_t TextPictures::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<std::string>()(k.text);
  h ^= static_cast<size_t>(k.size) * 0x9E3779B97F4A7C15ull + static_cast<size_t>(k.wrap) * 31 + k.align;
  return h;
}

TextPictures::~TextPictures() {
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
  if (ttfReady_) TTF_Quit();
}

void TextPictures::Clear() {
  for (auto& [k, t] : texts_) SDL_DestroyTexture(t.tex);
  texts_.clear();
}

// Failure latches: once SDL2_ttf or a font fails to open, later calls return null at any size, and
// the log gets one line.
TTF_Font* TextPictures::Font(int size) {
  if (fontFailed_) return nullptr;
  if (!ttfReady_) {
    if (TTF_Init() != 0) {
      fontFailed_ = true;
      Log::Write(std::string("Renderer: text is off, SDL2_ttf did not start: ") + TTF_GetError());
      return nullptr;
    }
    ttfReady_ = true;
  }
  auto it = fonts_.find(size);
  if (it != fonts_.end()) return it->second;
  const char* env = SDL_getenv("DOGWEEK_FONT");
  TTF_Font* f = TTF_OpenFont(env && *env ? env : kFontPath, size);
  if (!f) {
    fontFailed_ = true;
    Log::Write(std::string("Renderer: text is off, cannot open the font: ") + TTF_GetError());
    return nullptr;
  }
  return fonts_[size] = f;
}

Texture* TextPictures::Text(const std::string& text, float pixelSize, int wrap, TextAlignH align) {
  int size = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, 512);
  Key key{text, size, std::max(0, wrap), static_cast<int>(align)};
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.lastUsed = frame_;
    return it->second.tex ? &it->second : nullptr;
  }
  Texture t;
  t.lastUsed = frame_;
  if (TTF_Font* f = Font(size)) {
    // Alignment is state of the font, which texts of one size share, so it is set before each
    // rendering.
    TTF_SetFontWrappedAlign(f, align == TextAlignH::LEFT    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == TextAlignH::RIGHT ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_CENTER);
    // White text, recoloured by modulation at draw time.
    SDL_Surface* s =
        TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(key.wrap));
    if (s) {
      t.tex = SDL_CreateTextureFromSurface(target_.renderer, s);
      t.w = s->w;
      t.h = s->h;
      SDL_FreeSurface(s);
      if (t.tex) SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
      ++rendered_;
    }
  }
  auto& slot = texts_[key] = t;
  // The map's nodes stay put as it grows, so this pointer holds until the entry is swept or
  // cleared.
  return slot.tex ? &slot : nullptr;
}

void TextPictures::EndFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  for (auto it = texts_.begin(); it != texts_.end();) {
    // A text last used in frame 10 is 170 frames idle at the sweep of frame 180 and stays; at 240
    // it is 230 idle and goes.
    if (frame_ - it->second.lastUsed > kTextIdleFrames) {
      if (it->second.tex) SDL_DestroyTexture(it->second.tex);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace dw
