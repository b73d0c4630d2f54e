// TextPictures: text drawn as textures, DejaVu Sans through SDL2_ttf, one per string, size, wrap width
// and alignment. Each is made white and recoloured by texture modulation when drawn, so a colour
// change costs nothing; a text not drawn for a few seconds goes.
#pragma once
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <unordered_map>

#include "platform/Renderer.h"
#include "platform/sdl/SdlTarget.h"
#include "platform/sdl/Texture.h"

namespace dw {

class TextPictures {
 public:
  explicit TextPictures(const SdlTarget& target) : target_(target) {}
  ~TextPictures();  // the fonts, and SDL2_ttf when it was started
  TextPictures(const TextPictures&) = delete;
  TextPictures& operator=(const TextPictures&) = delete;

  // The texture of a text at a pixel size, wrapped `wrap` pixels wide (0: one line); null when
  // there is no text to show or text is off (no font).
  Texture* Text(const std::string& text, float pixelSize, int wrap, TextAlignH align);

  // Cache upkeep, once per presented frame.
  void EndFrame();
  // Destroys every texture; call before the renderer they belong to goes.
  void Clear();

  long Rendered() const { return rendered_; }

 private:
  struct Key {
    std::string text;
    int size = 0, wrap = 0, align = 0;
    bool operator==(const Key& o) const {
      return size == o.size && wrap == o.wrap && align == o.align && text == o.text;
    }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  TTF_Font* Font(int size);

  const SdlTarget& target_;
  bool ttfReady_ = false, fontFailed_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::unordered_map<Key, Texture, KeyHash> texts_;
  long frame_ = 0;
  long rendered_ = 0;
};

}  // namespace dw
