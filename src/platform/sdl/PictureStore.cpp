#include "platform/sdl/PictureStore.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "platform/FileRead.h"
#include "platform/Log.h"
#include "platform/sdl/SvgSize.h"

namespace dw {

namespace {

// A long strip (a street across the whole scene) is rasterised at the size it is drawn, so it is
// copied, not stretched, every frame; the pixels held for one picture stay bounded.
constexpr int kMaxRasterSide = 8192;
constexpr long kMaxRasterPixels = 4096L * 4096L;
// Distinct exact sizes one picture may hold before further sizes are bucketed (an animated scale
// would otherwise rasterise a new texture every frame).
constexpr size_t kExactSizesPerPicture = 4;
// Our largest picture is a few tens of kilobytes; a scene naming something huge gets a placeholder.
constexpr size_t kMaxPictureBytes = 16u << 20;
constexpr size_t kPictureBudgetBytes = size_t(96) << 20;
// How often idle textures are looked for.
constexpr long kIdleCheckFrames = 10;

// Rounds a size up to a step of 1/8..1/16 of itself, so a size that changes every frame maps onto
// a few cached textures.
int Bucket(int s) {
  if (s <= 16) return s;
  int bits = 0;
  while ((1 << (bits + 1)) <= s) ++bits;
  int step = 1 << (bits - 3);
  return (s + step - 1) / step * step;
}

}  // namespace

PictureTraits ClassifySurface(SDL_Surface* s) {
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  PictureTraits traits = ClassifyPixels(static_cast<const Uint32*>(s->pixels), s->w, s->h, s->pitch / 4);
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return traits;
}

int FullSide(float drawn, float part) {
  return std::clamp(static_cast<int>(std::lround(drawn / part)), 1, kMaxRasterSide);
}

void PictureStore::Clear() {
  for (auto& [k, t] : pictures_) SDL_DestroyTexture(t.tex);
  pictures_.clear();
  sizesPerPicture_.clear();
  pictureBytes_ = 0;
  if (placeholder_) SDL_DestroyTexture(placeholder_);
  placeholder_ = nullptr;
}

void PictureStore::Report(const std::string& picture, const std::string& why) {
  if (reported_.insert(picture).second)
    Log::Write("Renderer: cannot draw picture '" + picture + "' (" + why + "), showing a placeholder");
}

const PictureFile& PictureStore::File(const std::string& picture) {
  auto it = files_.find(picture);
  if (it != files_.end()) return it->second;
  PictureFile f;
  FileReadResult file;
  file.status = FileReadStatus::Missing;
  if (picture.find("..") == std::string::npos)
    for (auto& dir : artDirs_)
      if ((file = ReadBoundedFile(dir + "/" + picture, kMaxPictureBytes)).status != FileReadStatus::Missing) break;
  if (file.status == FileReadStatus::Missing || picture.find("..") != std::string::npos) {
    f.error = "no such file in " + (artDirs_.empty() ? std::string("(no art folder)") : artDirs_.back());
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
  return files_.emplace(picture, std::move(f)).first->second;
}

SDL_Texture* PictureStore::Placeholder() {
  if (placeholder_) return placeholder_;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      bool on = ((x / 4) + (y / 4)) % 2 == 0;
      Uint32 c = on ? SDL_MapRGBA(s->format, 255, 0, 255, 255) : SDL_MapRGBA(s->format, 40, 0, 40, 255);
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = c;
    }
  placeholder_ = SDL_CreateTextureFromSurface(target_.renderer, s);
  SDL_FreeSurface(s);
  if (placeholder_) SDL_SetTextureScaleMode(placeholder_, SDL_ScaleModeNearest);
  return placeholder_;
}

PictureSize PictureStore::KeyFor(const std::string& picture, const PictureFile& f, int w, int h) {
  if (!f.svg) return {picture, 0, 0};  // bitmaps are loaded once at their own size and scaled
  if (static_cast<long>(w) * h > kMaxRasterPixels) {
    // Smaller, in the picture's shape, and stretched where it is drawn.
    double shrink = std::sqrt(static_cast<double>(kMaxRasterPixels) / (static_cast<double>(w) * h));
    w = std::max(1, static_cast<int>(w * shrink));
    h = std::max(1, static_cast<int>(h * shrink));
  }
  PictureSize key{picture, w, h};
  if (!pictures_.count(key) && sizesPerPicture_[picture] >= kExactSizesPerPicture)
    key = {picture, Bucket(w), Bucket(h)};
  return key;
}

SDL_Surface* PictureStore::Rasterise(const PictureFile& f, const PictureSize& key) const {
  if (f.svg)
    if (SDL_Surface* cached = disk_.Load(f.bytes, key.w, key.h)) return cached;
  // Exactly the size drawn, so no copy of it is ever stretched.
  std::optional<std::string> sized = f.svg ? SizedSvg(f.bytes, key.w, key.h) : std::nullopt;
  const std::string& text = sized ? *sized : f.bytes;
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  if (!rw) return nullptr;
  SDL_Surface* raw = f.svg ? IMG_LoadSizedSVG_RW(rw, key.w, key.h) : IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  if (!raw) return nullptr;
  // Blits between equal formats take SDL's fast path; the rasteriser hands out RGBA.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (s && f.svg) disk_.Store(f.bytes, key.w, key.h, s);
  return s;
}

Texture* PictureStore::Adopt(const std::string& picture, const PictureSize& key, SDL_Surface* s,
                             const PictureTraits* traits) {
  if (!s) return Unreadable(picture);
  Texture t;
  t.traits = traits ? *traits : ClassifySurface(s);
  t.w = s->w;
  t.h = s->h;
  t.tex = t.traits.flat ? FlatTexture(t.traits) : SDL_CreateTextureFromSurface(target_.renderer, s);
  SDL_FreeSurface(s);
  return Keep(picture, key, t);
}

Texture* PictureStore::Unreadable(const std::string& picture) {
  Report(picture, std::string("not a readable picture: ") + IMG_GetError());
  files_[picture].ok = false;
  files_[picture].error = "not a readable picture";
  return nullptr;
}

SDL_Texture* PictureStore::FlatTexture(const PictureTraits& traits) {
  SDL_Texture* tex = SDL_CreateTexture(target_.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (tex) SDL_UpdateTexture(tex, nullptr, &traits.cells[PictureTraits::kInside], 4);
  return tex;
}

Texture* PictureStore::Keep(const std::string& picture, const PictureSize& key, Texture t) {
  if (!t.tex) {
    Report(picture, std::string("no texture: ") + SDL_GetError());
    return nullptr;
  }
  t.lastUsed = frame_;
  t.bytes = t.traits.flat ? 4 : static_cast<size_t>(t.w) * t.h * 4;
  SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
  ++rasterised_;
  ++sizesPerPicture_[picture];
  pictureBytes_ += t.bytes;
  return &(pictures_[key] = t);
}

Texture* PictureStore::Picture(const std::string& picture, int w, int h) {
  const PictureFile& f = File(picture);
  if (!f.ok) {
    Report(picture, f.error);
    return nullptr;
  }
  PictureSize key = KeyFor(picture, f, w, h);
  auto it = pictures_.find(key);
  if (it != pictures_.end()) {
    if (!it->second.tex) return nullptr;
    it->second.lastUsed = frame_;
    return &it->second;
  }
  return Adopt(picture, key, Rasterise(f, key));
}

Texture* PictureStore::Held(const std::string& picture, int w, int h) {
  const PictureFile& f = File(picture);
  if (!f.ok) return nullptr;
  auto it = pictures_.find(KeyFor(picture, f, w, h));
  if (it == pictures_.end() || !it->second.tex) return nullptr;
  it->second.lastUsed = frame_;
  return &it->second;
}

void PictureStore::Near(const PictureSize& key) {
  auto it = pictures_.find(key);
  if (it != pictures_.end()) it->second.lastUsed = frame_;
}

void PictureStore::Drop(std::map<PictureSize, Texture>::iterator it) {
  pictureBytes_ -= it->second.bytes;
  SDL_DestroyTexture(it->second.tex);
  --sizesPerPicture_[it->first.picture];
  pictures_.erase(it);
}

std::vector<PictureSize> PictureStore::EndFrame() {
  ++frame_;
  std::vector<PictureSize> dropped;
  if (idleFrames_ > 0 && frame_ % kIdleCheckFrames == 0)
    for (auto it = pictures_.begin(); it != pictures_.end();) {
      auto next = std::next(it);
      if (frame_ - it->second.lastUsed > idleFrames_) {
        dropped.push_back(it->first);
        Drop(it);
      }
      it = next;
    }
  if (pictureBytes_ <= kPictureBudgetBytes) return dropped;
  std::vector<std::pair<long, PictureSize>> order;
  for (auto& [k, t] : pictures_)
    if (t.lastUsed < frame_) order.emplace_back(t.lastUsed, k);
  std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [used, k] : order) {
    if (pictureBytes_ <= kPictureBudgetBytes * 3 / 4) break;
    dropped.push_back(k);
    Drop(pictures_.find(k));
  }
  return dropped;
}

}  // namespace dw
