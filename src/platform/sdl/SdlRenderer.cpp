#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/FileRead.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"

namespace dw {

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kMaxRasterSide = 4096;
// Distinct exact sizes one picture may hold before further sizes are bucketed (an animated scale
// would otherwise rasterise a new texture every frame).
constexpr size_t kExactSizesPerPicture = 4;
// Our largest picture is a few tens of kilobytes; a scene naming something huge gets a placeholder.
constexpr size_t kMaxPictureBytes = 16u << 20;
constexpr size_t kPictureBudgetBytes = size_t(96) << 20;
constexpr long kTextIdleFrames = 180;

Uint8 U8(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Rounds a size up to a step of 1/8..1/16 of itself, so a size that changes every frame maps onto
// a few cached textures.
int Bucket(int s) {
  if (s <= 16) return s;
  int bits = 0;
  while ((1 << (bits + 1)) <= s) ++bits;
  int step = 1 << (bits - 3);
  return (s + step - 1) / step * step;
}

struct PictureFile {
  bool ok = false;
  bool svg = false;
  std::string bytes;
  std::string error;
};

struct Texture {
  SDL_Texture* tex = nullptr;
  int w = 0, h = 0;
  long lastUsed = 0;
};

struct SizeKey {
  std::string picture;
  int w = 0, h = 0;
  bool operator<(const SizeKey& o) const {
    if (picture != o.picture) return picture < o.picture;
    if (w != o.w) return w < o.w;
    return h < o.h;
  }
};

struct TextKey {
  std::string text;
  int size = 0, wrap = 0, align = 0;
  bool operator==(const TextKey& o) const {
    return size == o.size && wrap == o.wrap && align == o.align && text == o.text;
  }
};
struct TextKeyHash {
  size_t operator()(const TextKey& k) const {
    size_t h = std::hash<std::string>()(k.text);
    h ^= static_cast<size_t>(k.size) * 0x9E3779B97F4A7C15ull + static_cast<size_t>(k.wrap) * 31 + k.align;
    return h;
  }
};

}  // namespace

struct SdlRenderer::Impl {
  std::vector<std::string> artDirs;
  SDL_Surface* surface = nullptr;    // off-screen target (owned), or null for a window renderer
  SDL_Renderer* renderer = nullptr;  // owned when off-screen
  bool owned = false;
  SDL_Texture* placeholder = nullptr;

  std::map<std::string, PictureFile> files;
  std::map<SizeKey, Texture> pictures;
  std::map<std::string, size_t> sizesPerPicture;
  size_t pictureBytes = 0;
  std::set<std::string> reported;

  bool ttfReady = false, fontFailed = false;
  std::map<int, TTF_Font*> fonts;
  std::unordered_map<TextKey, Texture, TextKeyHash> texts;

  long frame = 0;
  Stats stats;

  ~Impl() {
    ClearCaches();
    for (auto& [size, f] : fonts) TTF_CloseFont(f);
    if (ttfReady) TTF_Quit();
    if (owned && renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }

  void ClearCaches() {
    for (auto& [k, t] : pictures) SDL_DestroyTexture(t.tex);
    pictures.clear();
    sizesPerPicture.clear();
    pictureBytes = 0;
    for (auto& [k, t] : texts) SDL_DestroyTexture(t.tex);
    texts.clear();
    if (placeholder) SDL_DestroyTexture(placeholder);
    placeholder = nullptr;
  }

  void Report(const std::string& picture, const std::string& why) {
    if (reported.insert(picture).second)
      Log::Write("Renderer: cannot draw picture '" + picture + "' (" + why + "), showing a placeholder");
  }

  const PictureFile& File(const std::string& picture) {
    auto it = files.find(picture);
    if (it != files.end()) return it->second;
    PictureFile f;
    FileReadResult file;
    file.status = FileReadStatus::Missing;
    if (picture.find("..") == std::string::npos)
      for (auto& dir : artDirs)
        if ((file = ReadBoundedFile(dir + "/" + picture, kMaxPictureBytes)).status != FileReadStatus::Missing) break;
    if (file.status == FileReadStatus::Missing || picture.find("..") != std::string::npos) {
      f.error = "no such file in " + (artDirs.empty() ? std::string("(no art folder)") : artDirs.back());
    } else if (!file) {
      f.error = file.why;
    } else {
      f.bytes.assign(file.bytes.begin(), file.bytes.end());
      f.ok = true;
      f.svg = picture.size() > 4 && picture.compare(picture.size() - 4, 4, ".svg") == 0;
      // SDL_image leaks its parse result when handed text that is not SVG at all.
      if (f.svg && f.bytes.find("<svg") == std::string::npos) {
        f.ok = false;
        f.error = "not a readable picture: no <svg> element";
      }
    }
    return files.emplace(picture, std::move(f)).first->second;
  }

  SDL_Texture* Placeholder() {
    if (placeholder) return placeholder;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        bool on = ((x / 4) + (y / 4)) % 2 == 0;
        Uint32 c = on ? SDL_MapRGBA(s->format, 255, 0, 255, 255) : SDL_MapRGBA(s->format, 40, 0, 40, 255);
        static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = c;
      }
    placeholder = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (placeholder) SDL_SetTextureScaleMode(placeholder, SDL_ScaleModeNearest);
    return placeholder;
  }

  // A texture of `picture` for drawing at w x h pixels; null when the picture is unusable.
  Texture* Picture(const std::string& picture, int w, int h) {
    const PictureFile& f = File(picture);
    if (!f.ok) {
      Report(picture, f.error);
      return nullptr;
    }
    if (!f.svg) w = h = 0;  // bitmaps are loaded once at their own size and scaled
    SizeKey key{picture, w, h};
    auto it = pictures.find(key);
    if (it == pictures.end() && f.svg && sizesPerPicture[picture] >= kExactSizesPerPicture) {
      key.w = Bucket(w);
      key.h = Bucket(h);
      it = pictures.find(key);
    }
    if (it != pictures.end()) {
      if (!it->second.tex) return nullptr;
      it->second.lastUsed = frame;
      return &it->second;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(f.bytes.data(), static_cast<int>(f.bytes.size()));
    SDL_Surface* raw = nullptr;
    if (rw) {
      raw = f.svg ? IMG_LoadSizedSVG_RW(rw, key.w, key.h) : IMG_Load_RW(rw, 0);
      SDL_RWclose(rw);
    }
    Texture t;
    t.lastUsed = frame;
    if (!raw) {
      Report(picture, std::string("not a readable picture: ") + IMG_GetError());
      files[picture].ok = false;
      files[picture].error = "not a readable picture";
      return nullptr;
    }
    // Blits between equal formats take SDL's fast path; the rasteriser hands out RGBA.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (s) {
      t.tex = SDL_CreateTextureFromSurface(renderer, s);
      t.w = s->w;
      t.h = s->h;
      SDL_FreeSurface(s);
    }
    if (!t.tex) {
      Report(picture, std::string("no texture: ") + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
    ++stats.rasterised;
    ++sizesPerPicture[picture];
    pictureBytes += static_cast<size_t>(t.w) * t.h * 4;
    return &(pictures[key] = t);
  }

  TTF_Font* Font(int size) {
    if (fontFailed) return nullptr;
    if (!ttfReady) {
      if (TTF_Init() != 0) {
        fontFailed = true;
        Log::Write(std::string("Renderer: text is off, SDL2_ttf did not start: ") + TTF_GetError());
        return nullptr;
      }
      ttfReady = true;
    }
    auto it = fonts.find(size);
    if (it != fonts.end()) return it->second;
    const char* env = SDL_getenv("DOGWEEK_FONT");
    TTF_Font* f = TTF_OpenFont(env && *env ? env : kFontPath, size);
    if (!f) {
      fontFailed = true;
      Log::Write(std::string("Renderer: text is off, cannot open the font: ") + TTF_GetError());
      return nullptr;
    }
    return fonts[size] = f;
  }

  Texture* Text(const std::string& text, float pixelSize, int wrap, TextAlignH align) {
    int size = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, 512);
    TextKey key{text, size, std::max(0, wrap), static_cast<int>(align)};
    auto it = texts.find(key);
    if (it != texts.end()) {
      it->second.lastUsed = frame;
      return it->second.tex ? &it->second : nullptr;
    }
    Texture t;
    t.lastUsed = frame;
    if (TTF_Font* f = Font(size)) {
      TTF_SetFontWrappedAlign(f, align == TextAlignH::LEFT    ? TTF_WRAPPED_ALIGN_LEFT
                                 : align == TextAlignH::RIGHT ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
      // White text, recoloured by modulation at draw time.
      SDL_Surface* s =
          TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(key.wrap));
      if (s) {
        t.tex = SDL_CreateTextureFromSurface(renderer, s);
        t.w = s->w;
        t.h = s->h;
        SDL_FreeSurface(s);
        if (t.tex) SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
        ++stats.textRendered;
      }
    }
    auto& slot = texts[key] = t;
    return slot.tex ? &slot : nullptr;
  }

  void Evict() {
    if (pictureBytes > kPictureBudgetBytes) {
      std::vector<std::pair<long, SizeKey>> order;
      for (auto& [k, t] : pictures)
        if (t.lastUsed < frame) order.emplace_back(t.lastUsed, k);
      std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
      for (auto& [used, k] : order) {
        if (pictureBytes <= kPictureBudgetBytes * 3 / 4) break;
        auto it = pictures.find(k);
        pictureBytes -= static_cast<size_t>(it->second.w) * it->second.h * 4;
        SDL_DestroyTexture(it->second.tex);
        --sizesPerPicture[k.picture];
        pictures.erase(it);
      }
    }
    if (frame % 60 == 0) {
      for (auto it = texts.begin(); it != texts.end();) {
        if (frame - it->second.lastUsed > kTextIdleFrames) {
          if (it->second.tex) SDL_DestroyTexture(it->second.tex);
          it = texts.erase(it);
        } else {
          ++it;
        }
      }
    }
  }
};

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlRenderer::~SdlRenderer() = default;

std::vector<std::string> SdlRenderer::ArtDirsFor(const World& world) {
  std::vector<std::string> dirs;
  if (SceneLoader* l = world.Loader()) {
    for (auto& d : l->SceneDirs()) dirs.push_back(d + "/art");
    dirs.push_back(l->AssetsDir() + "/art");
  } else {
    dirs.push_back("assets/art");
  }
  return dirs;
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int w, int h, std::vector<std::string> artDirs) {
  auto impl = std::make_unique<Impl>();
  impl->artDirs = std::move(artDirs);
  impl->surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!impl->surface) return nullptr;
  impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
  if (!impl->renderer) return nullptr;
  impl->owned = true;
  SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::ForRenderer(SDL_Renderer* renderer, std::vector<std::string> artDirs) {
  auto impl = std::make_unique<Impl>();
  impl->artDirs = std::move(artDirs);
  impl->renderer = renderer;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

void SdlRenderer::ResizeOffscreen(int w, int h) {
  Impl& m = *impl_;
  if (!m.owned || (m.surface->w == w && m.surface->h == h)) return;
  // A software renderer is bound to its surface, and textures to their renderer.
  m.ClearCaches();
  SDL_DestroyRenderer(m.renderer);
  SDL_FreeSurface(m.surface);
  m.surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
  m.renderer = SDL_CreateSoftwareRenderer(m.surface);
  SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
}

Vec2 SdlRenderer::OutputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::Clear(Color c) {
  SDL_SetRenderDrawColor(impl_->renderer, U8(c.r), U8(c.g), U8(c.b), U8(c.a));
  SDL_RenderClear(impl_->renderer);
}

void SdlRenderer::FillRect(const PixelRect& r, Color c) {
  if (r.w <= 0 || r.h <= 0 || c.a <= 0) return;
  // An opaque fill needs no blending; blended full-screen fills cost milliseconds in software.
  Uint8 a = U8(c.a);
  SDL_SetRenderDrawBlendMode(impl_->renderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(impl_->renderer, U8(c.r), U8(c.g), U8(c.b), a);
  SDL_FRect f{r.x, r.y, r.w, r.h};
  SDL_RenderFillRectF(impl_->renderer, &f);
}

void SdlRenderer::SetClip(const PixelRect* r) {
  if (!r) {
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    return;
  }
  int x0 = static_cast<int>(std::floor(r->x)), y0 = static_cast<int>(std::floor(r->y));
  int x1 = static_cast<int>(std::ceil(r->x + r->w)), y1 = static_cast<int>(std::ceil(r->y + r->h));
  SDL_Rect c{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  SDL_RenderSetClipRect(impl_->renderer, &c);
}

void SdlRenderer::DrawPicture(const PictureDraw& d) {
  Impl& m = *impl_;
  if (d.picture.empty() || d.dest.w <= 0 || d.dest.h <= 0 || d.tint.a <= 0) return;
  if (d.source.w <= 0 || d.source.h <= 0) return;
  // The whole picture's pixel size, of which `source` is the part shown.
  int fullW = std::clamp(static_cast<int>(std::lround(d.dest.w / d.source.w)), 1, kMaxRasterSide);
  int fullH = std::clamp(static_cast<int>(std::lround(d.dest.h / d.source.h)), 1, kMaxRasterSide);
  Texture* t = m.Picture(d.picture, fullW, fullH);
  SDL_Texture* tex = t ? t->tex : m.Placeholder();
  if (!tex) return;
  int tw = t ? t->w : 16, th = t ? t->h : 16;
  SDL_Rect src{static_cast<int>(std::lround(d.source.u * tw)), static_cast<int>(std::lround(d.source.v * th)),
               std::max(1, static_cast<int>(std::lround(d.source.w * tw))),
               std::max(1, static_cast<int>(std::lround(d.source.h * th)))};
  // Whole pixels: the software renderer truncates, and a 1:1 copy is the fast blit.
  float dw = std::fabs(d.dest.w - src.w) < 1.0f ? static_cast<float>(src.w) : std::round(d.dest.w);
  float dh = std::fabs(d.dest.h - src.h) < 1.0f ? static_cast<float>(src.h) : std::round(d.dest.h);
  float px = d.dest.x + d.pivot.x * d.dest.w, py = d.dest.y + d.pivot.y * d.dest.h;
  SDL_FRect dst{std::round(px - d.pivot.x * dw), std::round(py - d.pivot.y * dh), dw, dh};
  SDL_SetTextureColorMod(tex, U8(d.tint.r), U8(d.tint.g), U8(d.tint.b));
  SDL_SetTextureAlphaMod(tex, U8(d.tint.a));
  int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
  if (d.rotationDeg == 0 && flip == 0) {
    SDL_RenderCopyF(m.renderer, tex, &src, &dst);
  } else {
    SDL_FPoint center{d.pivot.x * dw, d.pivot.y * dh};
    SDL_RenderCopyExF(m.renderer, tex, &src, &dst, d.rotationDeg, &center, static_cast<SDL_RendererFlip>(flip));
  }
}

void SdlRenderer::DrawText(const TextDraw& d) {
  if (d.text.empty() || d.pixelSize <= 0 || d.color.a <= 0) return;
  int wrap = d.wrap && d.box.w > 0 ? static_cast<int>(d.box.w) : 0;
  Texture* t = impl_->Text(d.text, d.pixelSize, wrap, d.align);
  if (!t) return;
  float x = d.align == TextAlignH::LEFT    ? d.box.x
            : d.align == TextAlignH::RIGHT ? d.box.x + d.box.w - t->w
                                           : d.box.x + (d.box.w - t->w) * 0.5f;
  float y = d.box.y + (d.box.h - t->h) * 0.5f;
  SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(t->w), static_cast<float>(t->h)};
  SDL_SetTextureColorMod(t->tex, U8(d.color.r), U8(d.color.g), U8(d.color.b));
  SDL_SetTextureAlphaMod(t->tex, U8(d.color.a));
  SDL_RenderCopyF(impl_->renderer, t->tex, nullptr, &dst);
}

Vec2 SdlRenderer::MeasureText(const std::string& text, float pixelSize, float maxWidth) {
  if (text.empty() || pixelSize <= 0) return {};
  Texture* t = impl_->Text(text, pixelSize, maxWidth > 0 ? static_cast<int>(maxWidth) : 0, TextAlignH::LEFT);
  return t ? Vec2{static_cast<float>(t->w), static_cast<float>(t->h)} : Vec2{};
}

bool SdlRenderer::SavePng(const std::string& path) {
  Impl& m = *impl_;
  SDL_RenderFlush(m.renderer);
  int rc;
  if (m.surface) {
    rc = IMG_SavePNG(m.surface, path.c_str());
  } else {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m.renderer, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    rc = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
    if (rc == 0) rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
  }
  if (rc != 0) Log::Write("Renderer: cannot write '" + path + "': " + SDL_GetError());
  return rc == 0;
}

void SdlRenderer::EndFrame() {
  ++impl_->frame;
  impl_->Evict();
}

SdlRenderer::Stats SdlRenderer::GetStats() const {
  Stats s = impl_->stats;
  s.cachedPictures = impl_->pictures.size();
  return s;
}

}  // namespace dw
