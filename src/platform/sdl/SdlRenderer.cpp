#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/FileRead.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "platform/sdl/BlendFill.h"
#include "platform/sdl/DamageTracker.h"
#include "platform/sdl/Occlusion.h"
#include "platform/sdl/PictureAhead.h"
#include "platform/sdl/PictureTraits.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/RasterCache.h"
#include "platform/sdl/SdlMemory.h"
#include "platform/sdl/SvgSize.h"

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
  size_t bytes = 0;  // of pixels held
  PictureTraits traits;
};

// Looks at a rasterised ARGB8888 surface once, so every later copy of it can take the cheapest path.
void Classify(SDL_Surface* s, Texture& t) {
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  t.traits = ClassifyPixels(static_cast<const Uint32*>(s->pixels), s->w, s->h, s->pitch / 4);
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

using SizeKey = PictureSize;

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

SDL_Rect ClipPixels(const PixelRect& r) {
  int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
  int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
  return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

DamageRect FromSdl(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }
SDL_Rect ToSdl(const DamageRect& r) { return {r.x, r.y, r.w, r.h}; }

// FNV-1a over the bytes of everything that decides a command's pixels.
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
  void Text(const std::string& s) {
    Value(s.size());
    Bytes(s.data(), s.size());
  }
};

// The pixels a picture draw may touch, with the slack of the unscaled copies of near-size pictures.
DamageRect PictureBounds(const PictureDraw& d) {
  constexpr float kSlack = 4;
  PixelRect r = Reach(d);
  int x0 = static_cast<int>(std::floor(r.x - kSlack)), y0 = static_cast<int>(std::floor(r.y - kSlack));
  int x1 = static_cast<int>(std::ceil(r.x + r.w + kSlack)), y1 = static_cast<int>(std::ceil(r.y + r.h + kSlack));
  return {x0, y0, x1 - x0, y1 - y0};
}

// One drawing call of a window frame, kept until the frame is flushed.
struct Command {
  enum class Kind { CLEAR, FILL, PICTURE, TEXT } kind = Kind::CLEAR;
  Color color{};
  PixelRect rect{};
  PictureDraw picture;
  TextDraw text;
  std::optional<SDL_Rect> clip;
  DamageRect bounds;
};

// The whole picture's pixel size along one side, of which `part` (0..1) is drawn `drawn` wide.
int FullSide(float drawn, float part) {
  return std::clamp(static_cast<int>(std::lround(drawn / part)), 1, kMaxRasterSide);
}

// Where a draw's texture of tw x th lands: the part of it shown, and the whole-pixel rectangle.
struct Placement {
  SDL_Rect src;
  SDL_FRect dst;
};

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

// A rectangle fill; a blended one goes straight into `direct` when the pixels can be written there.
void Fill(SDL_Renderer* r, SDL_Surface* direct, const SDL_FRect& at, Uint8 cr, Uint8 cg, Uint8 cb, Uint8 a) {
  if (a == 0 || at.w <= 0 || at.h <= 0) return;
  if (a < 255 && direct) {
    SDL_RenderFlush(r);  // what SDL still holds comes first
    SDL_Rect clip;
    SDL_RenderGetClipRect(r, &clip);
    BlendFill(direct, FillPixels(at), SDL_RenderIsClipEnabled(r) ? &clip : nullptr, cr, cg, cb, a);
    return;
  }
  SDL_SetRenderDrawBlendMode(r, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, cr, cg, cb, a);
  SDL_RenderFillRectF(r, &at);
}

void FillCell(SDL_Renderer* r, SDL_Surface* direct, Uint32 argb, Color tint, const SDL_FRect& at) {
  Fill(r, direct, at, static_cast<Uint8>(((argb >> 16) & 255) * U8(tint.r) / 255),
       static_cast<Uint8>(((argb >> 8) & 255) * U8(tint.g) / 255), static_cast<Uint8>((argb & 255) * U8(tint.b) / 255),
       static_cast<Uint8>((argb >> 24) * U8(tint.a) / 255));
}

// Whether a flat picture is drawn with its one-pixel border (the whole picture, big enough, with
// a border unlike its inside) or as one fill of its inside colour.
bool FlatBorderShown(const PictureTraits& traits, const PictureDraw& d, const SDL_FRect& dst) {
  bool whole = d.source.u == 0 && d.source.v == 0 && d.source.w == 1 && d.source.h == 1;
  return !traits.Plain() && whole && dst.w >= 3 && dst.h >= 3;
}

// A flat picture as fills: its inside, and its border where it is shown.
void DrawFlat(SDL_Renderer* r, SDL_Surface* direct, const PictureTraits& traits, const PictureDraw& d,
              const SDL_FRect& dst) {
  if (!FlatBorderShown(traits, d, dst)) return FillCell(r, direct, traits.cells[PictureTraits::kInside], d.tint, dst);
  const float xs[3] = {dst.x, dst.x + 1, dst.x + dst.w - 1}, ws[3] = {1, dst.w - 2, 1};
  const float ys[3] = {dst.y, dst.y + 1, dst.y + dst.h - 1}, hs[3] = {1, dst.h - 2, 1};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      int cell = (d.flipY ? 2 - row : row) * 3 + (d.flipX ? 2 - col : col);
      FillCell(r, direct, traits.cells[cell], d.tint, {xs[col], ys[row], ws[col], hs[row]});
    }
}

}  // namespace

struct SdlRenderer::Impl {
  // Window frames: the recorded calls, the back buffer they are drawn on and what changed.
  bool retained = false;
  bool inPlace = false;           // the target keeps its pixels between frames: no back buffer
  bool softwareTextures = false;  // SDL's software renderer: a texture is a surface in memory
  std::optional<SDL_Rect> clip;
  std::vector<Command> commands;
  DamageTracker damage;
  SDL_Texture* back = nullptr;
  int backW = 0, backH = 0;

  std::vector<std::string> artDirs;
  RasterCache disk{""};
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
  // A window's: pictures just off the screen, made between frames.
  std::unique_ptr<PictureAhead> ahead;

  // Adds the last recorded command to the frame's damage; the first of a frame starts it.
  void Record(uint64_t hash) {
    if (commands.size() == 1) {
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(renderer, &w, &h);
      damage.Begin(w, h);
    }
    damage.Add(hash, commands.back().bounds);
  }

  ~Impl() {
    ahead.reset();  // its jobs read this object
    if (back) SDL_DestroyTexture(back);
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

  // The cache key for drawing `picture` at w x h: bitmaps have one size, and a picture already
  // held at several sizes is rounded to a bucket.
  SizeKey KeyFor(const std::string& picture, const PictureFile& f, int w, int h) {
    if (!f.svg) return {picture, 0, 0};  // bitmaps are loaded once at their own size and scaled
    SizeKey key{picture, w, h};
    if (!pictures.count(key) && sizesPerPicture[picture] >= kExactSizesPerPicture)
      key = {picture, Bucket(w), Bucket(h)};
    return key;
  }

  // An ARGB8888 surface of the picture for a key, from the disk cache or the rasteriser. Touches
  // no renderer state, so start-up runs it on several threads at once.
  SDL_Surface* Rasterise(const PictureFile& f, const SizeKey& key) const {
    if (f.svg)
      if (SDL_Surface* cached = disk.Load(f.bytes, key.w, key.h)) return cached;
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
    if (s && f.svg) disk.Store(f.bytes, key.w, key.h, s);
    return s;
  }

  // Makes the texture for a key from its surface (null: the picture is unreadable) and frees it.
  Texture* Adopt(const std::string& picture, const SizeKey& key, SDL_Surface* s) {
    if (!s) return Unreadable(picture);
    Texture t;
    Classify(s, t);
    t.w = s->w;
    t.h = s->h;
    t.tex = t.traits.flat ? FlatTexture(t.traits) : SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    return Keep(picture, key, t);
  }

  Texture* Unreadable(const std::string& picture) {
    Report(picture, std::string("not a readable picture: ") + IMG_GetError());
    files[picture].ok = false;
    files[picture].error = "not a readable picture";
    return nullptr;
  }

  // A flat picture is drawn as fills; the one pixel of its inside colour serves rotated copies.
  SDL_Texture* FlatTexture(const PictureTraits& traits) {
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (tex) SDL_UpdateTexture(tex, nullptr, &traits.cells[PictureTraits::kInside], 4);
    return tex;
  }

  // Files a finished texture under its key.
  Texture* Keep(const std::string& picture, const SizeKey& key, Texture t) {
    if (!t.tex) {
      Report(picture, std::string("no texture: ") + SDL_GetError());
      return nullptr;
    }
    t.lastUsed = frame;
    t.bytes = t.traits.flat ? 4 : static_cast<size_t>(t.w) * t.h * 4;
    SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
    ++stats.rasterised;
    ++sizesPerPicture[picture];
    pictureBytes += t.bytes;
    return &(pictures[key] = t);
  }

  // A texture of `picture` for drawing at w x h pixels; null when the picture is unusable.
  Texture* Picture(const std::string& picture, int w, int h) {
    const PictureFile& f = File(picture);
    if (!f.ok) {
      Report(picture, f.error);
      return nullptr;
    }
    SizeKey key = KeyFor(picture, f, w, h);
    auto it = pictures.find(key);
    if (it != pictures.end()) {
      if (!it->second.tex) return nullptr;
      it->second.lastUsed = frame;
      return &it->second;
    }
    return Adopt(picture, key, Rasterise(f, key));
  }

  // Files the pictures made ahead that are still wanted.
  void TakeAhead() {
    if (!ahead) return;
    for (auto& [key, s] : ahead->Take()) {
      if (!s || pictures.count(key)) {
        if (s) SDL_FreeSurface(s);
        continue;
      }
      Adopt(key.picture, key, s);
    }
  }

  // Makes every texture the given draws will ask for that is not held yet, the slow part (reading
  // or rasterising) spread over worker threads. The first frame of a scene asks for dozens.
  void Prepare(const std::vector<const PictureDraw*>& draws) {
    std::vector<Job> jobs;
    std::set<SizeKey> queued;
    for (const PictureDraw* d : draws) {
      if (d->source.w <= 0 || d->source.h <= 0) continue;
      const PictureFile& f = File(d->picture);
      if (!f.ok) continue;
      SizeKey key = KeyFor(d->picture, f, FullSide(d->dest.w, d->source.w), FullSide(d->dest.h, d->source.h));
      if (pictures.count(key) || !queued.insert(key).second) continue;
      Job job;
      job.key = key;
      job.file = &f;
      jobs.push_back(std::move(job));
    }
    // One picture alone is made on the spot by Picture(), unless its pixels can go straight
    // into a software texture.
    if (jobs.empty() || (jobs.size() == 1 && !softwareTextures)) return;
    // The software renderer's textures are plain memory: what the disk cache holds is read
    // straight into them, all at once, with no picture held twice.
    std::vector<Job*> direct, fresh;
    std::vector<size_t> sizes;
    for (Job& j : jobs)
      if (softwareTextures && j.file->svg && (j.entry = disk.Find(j.file->bytes, j.key.w, j.key.h)))
        sizes.push_back(static_cast<size_t>(j.entry->w) * j.entry->h * 4);
    // Their memory is mapped on the workers, so the page faults are not all taken here.
    if (sdlmemory::Installed()) sdlmemory::Reserve(sizes, Workers(sizes.size()));
    {
      sdlmemory::MappedScope pictures;
      for (Job& j : jobs) (OpenDirect(j) ? direct : fresh).push_back(&j);
    }
    sdlmemory::ReleaseReserve();
    RunJobs(direct);
    // Pictures rasterised anew pass through a surface: one per worker at a time, so few wait for
    // their textures at once.
    const size_t batch = Workers(fresh.size());
    for (size_t from = 0; from < fresh.size(); from += batch)
      RunJobs({fresh.begin() + static_cast<long>(from),
               fresh.begin() + static_cast<long>(std::min(fresh.size(), from + batch))});
  }

  struct Job {
    SizeKey key;
    const PictureFile* file = nullptr;
    // Reading straight into a locked texture:
    std::optional<RasterCache::Entry> entry;
    SDL_Texture* tex = nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    bool read = false;
    PictureTraits traits;
    // Or a surface made on the way:
    SDL_Surface* surface = nullptr;
  };

  static size_t Workers(size_t jobs) {
    return std::min<size_t>(std::max<size_t>(jobs, 1), std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8));
  }

  // Locks a texture of the size of the cached entry found for the job, for the job to read into;
  // false when there is none or it cannot.
  bool OpenDirect(Job& j) {
    if (!j.entry) return false;
    j.tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, j.entry->w, j.entry->h);
    if (j.tex && SDL_LockTexture(j.tex, nullptr, &j.pixels, &j.pitch) == 0) return true;
    if (j.tex) SDL_DestroyTexture(j.tex);
    j.tex = nullptr;
    return false;
  }

  // The slow part of each job on worker threads (no renderer state is touched there), then the
  // textures on this one.
  void RunJobs(const std::vector<Job*>& batch) {
    if (batch.empty()) return;
    std::atomic<size_t> next{0};
    auto work = [&] {
      for (size_t i; (i = next.fetch_add(1)) < batch.size();) {
        Job& j = *batch[i];
        if (j.tex) {
          j.read = disk.Read(*j.entry, j.pixels, j.pitch);
          if (j.read)
            j.traits = ClassifyPixels(static_cast<const Uint32*>(j.pixels), j.entry->w, j.entry->h, j.pitch / 4);
        } else {
          j.surface = Rasterise(*j.file, j.key);
        }
      }
    };
    std::vector<std::thread> pool;
    for (size_t i = 1; i < Workers(batch.size()); ++i) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    for (Job* j : batch) {
      if (!j->tex) {
        Adopt(j->key.picture, j->key, j->surface);
        continue;
      }
      SDL_UnlockTexture(j->tex);
      if (!j->read) {
        // A damaged entry: rasterised again (and stored whole) like a missing one.
        SDL_DestroyTexture(j->tex);
        Adopt(j->key.picture, j->key, Rasterise(*j->file, j->key));
        continue;
      }
      Texture t;
      t.w = j->entry->w;
      t.h = j->entry->h;
      t.traits = j->traits;
      t.tex = j->tex;
      if (t.traits.flat) {
        SDL_DestroyTexture(j->tex);
        t.tex = FlatTexture(t.traits);
      }
      Keep(j->key.picture, j->key, t);
    }
  }

  // The pixels drawing goes to, when they can be written without SDL (the software renderer on its
  // own surface or the window's, no render target set).
  SDL_Surface* Direct() {
    if (!softwareTextures || SDL_GetRenderTarget(renderer)) return nullptr;
    SDL_Surface* s = surface;
    if (!s)
      if (SDL_Window* w = SDL_RenderGetWindow(renderer)) s = SDL_GetWindowSurface(w);
    return BlendFillSupports(s) ? s : nullptr;
  }

  // The pixels a recorded command paints opaquely, for hiding what lies under it: whole pixels
  // as the software renderer takes them (it truncates rectangles). Pictures must be prepared.
  DamageRect OpaquePart(const Command& c) {
    DamageRect part;
    if (c.kind == Command::Kind::CLEAR) return c.bounds;
    if (c.kind == Command::Kind::FILL && U8(c.color.a) == 255) {
      part = {static_cast<int>(c.rect.x), static_cast<int>(c.rect.y), static_cast<int>(c.rect.w),
              static_cast<int>(c.rect.h)};
    } else if (c.kind == Command::Kind::PICTURE) {
      const PictureDraw& d = c.picture;
      if (d.rotationDeg != 0 || U8(d.tint.a) != 255 || d.source.w <= 0 || d.source.h <= 0) return {};
      Texture* t = Picture(d.picture, FullSide(d.dest.w, d.source.w), FullSide(d.dest.h, d.source.h));
      if (!t) return {};
      SDL_FRect dst = Place(d, t->w, t->h).dst;
      part = {static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
      if (t->traits.flat) {
        if ((t->traits.cells[PictureTraits::kInside] >> 24) != 0xFF) return {};
        if (FlatBorderShown(t->traits, d, dst)) part = {part.x + 1, part.y + 1, part.w - 2, part.h - 2};
      } else if (!t->traits.opaque) {
        return {};
      }
    }
    if (part.Empty()) return {};
    return c.clip ? Intersect(part, FromSdl(*c.clip)) : part;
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
        pictureBytes -= it->second.bytes;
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

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int w, int h, std::vector<std::string> artDirs, Drawing drawing) {
  auto impl = std::make_unique<Impl>();
  impl->artDirs = std::move(artDirs);
  impl->surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!impl->surface) return nullptr;
  impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
  if (!impl->renderer) return nullptr;
  impl->owned = true;
  impl->softwareTextures = true;
  impl->retained = impl->inPlace = drawing == Drawing::RECORDED;
  SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::ForRenderer(SDL_Renderer* renderer, std::vector<std::string> artDirs,
                                                      Keep keep) {
  auto impl = std::make_unique<Impl>();
  impl->artDirs = std::move(artDirs);
  impl->renderer = renderer;
  impl->retained = true;
  impl->disk = RasterCache::ForUser();
  impl->ahead = std::make_unique<PictureAhead>();
  SDL_RendererInfo info;
  impl->softwareTextures =
      SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
  impl->inPlace = keep == Keep::AUTO && impl->softwareTextures;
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
  m.damage.Invalidate();  // a new surface holds none of the last frame
}

Vec2 SdlRenderer::OutputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::ExecClear(Color c, const SDL_Rect* within) {
  if (within) {
    // Inside a damaged rectangle only: a clear ignores the clip, a fill does not.
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(impl_->renderer, U8(c.r), U8(c.g), U8(c.b), U8(c.a));
    SDL_RenderFillRect(impl_->renderer, within);
    return;
  }
  SDL_SetRenderDrawColor(impl_->renderer, U8(c.r), U8(c.g), U8(c.b), U8(c.a));
  SDL_RenderClear(impl_->renderer);
}

void SdlRenderer::ExecFill(const PixelRect& r, Color c) {
  if (r.w <= 0 || r.h <= 0 || c.a <= 0) return;
  // An opaque fill needs no blending; blended full-screen fills cost milliseconds through SDL.
  Fill(impl_->renderer, impl_->Direct(), {r.x, r.y, r.w, r.h}, U8(c.r), U8(c.g), U8(c.b), U8(c.a));
}

void SdlRenderer::SetClip(const PixelRect* r) {
  if (impl_->retained) {
    impl_->clip = r ? std::optional<SDL_Rect>(ClipPixels(*r)) : std::nullopt;
    return;
  }
  if (!r) {
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    return;
  }
  SDL_Rect c = ClipPixels(*r);
  SDL_RenderSetClipRect(impl_->renderer, &c);
}

void SdlRenderer::ExecPicture(const PictureDraw& d) {
  Impl& m = *impl_;
  if (d.picture.empty() || d.dest.w <= 0 || d.dest.h <= 0 || d.tint.a <= 0) return;
  if (d.source.w <= 0 || d.source.h <= 0) return;
  // The whole picture's pixel size, of which `source` is the part shown.
  Texture* t = m.Picture(d.picture, FullSide(d.dest.w, d.source.w), FullSide(d.dest.h, d.source.h));
  SDL_Texture* tex = t ? t->tex : m.Placeholder();
  if (!tex) return;
  Placement at = Place(d, t ? t->w : 16, t ? t->h : 16);
  if (t && t->traits.flat && d.rotationDeg == 0) return DrawFlat(m.renderer, m.Direct(), t->traits, d, at.dst);
  SDL_SetTextureColorMod(tex, U8(d.tint.r), U8(d.tint.g), U8(d.tint.b));
  SDL_SetTextureAlphaMod(tex, U8(d.tint.a));
  SDL_SetTextureBlendMode(tex, t && t->traits.opaque && d.tint.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
  if (d.rotationDeg == 0 && flip == 0) {
    SDL_RenderCopyF(m.renderer, tex, &at.src, &at.dst);
  } else {
    SDL_FPoint center{d.pivot.x * at.dst.w, d.pivot.y * at.dst.h};
    SDL_RenderCopyExF(m.renderer, tex, &at.src, &at.dst, d.rotationDeg, &center, static_cast<SDL_RendererFlip>(flip));
  }
}

namespace {

SDL_FRect TextPlace(const TextDraw& d, int w, int h) {
  float x = d.align == TextAlignH::LEFT    ? d.box.x
            : d.align == TextAlignH::RIGHT ? d.box.x + d.box.w - w
                                           : d.box.x + (d.box.w - w) * 0.5f;
  float y = d.box.y + (d.box.h - h) * 0.5f;
  return SDL_FRect{std::round(x), std::round(y), static_cast<float>(w), static_cast<float>(h)};
}

int TextWrap(const TextDraw& d) { return d.wrap && d.box.w > 0 ? static_cast<int>(d.box.w) : 0; }

}  // namespace

void SdlRenderer::ExecText(const TextDraw& d) {
  if (d.text.empty() || d.pixelSize <= 0 || d.color.a <= 0) return;
  Texture* t = impl_->Text(d.text, d.pixelSize, TextWrap(d), d.align);
  if (!t) return;
  SDL_FRect dst = TextPlace(d, t->w, t->h);
  SDL_SetTextureColorMod(t->tex, U8(d.color.r), U8(d.color.g), U8(d.color.b));
  SDL_SetTextureAlphaMod(t->tex, U8(d.color.a));
  SDL_RenderCopyF(impl_->renderer, t->tex, nullptr, &dst);
}

void SdlRenderer::Clear(Color c) {
  Impl& m = *impl_;
  if (!m.retained) return ExecClear(c, nullptr);
  Hasher h;
  h.Value(0);
  h.Value(c);
  Command cmd;
  cmd.color = c;
  cmd.bounds = {0, 0, 1 << 20, 1 << 20};
  m.commands.push_back(std::move(cmd));
  m.Record(h.h);
}

namespace {

DamageRect Clipped(const DamageRect& b, const std::optional<SDL_Rect>& clip) {
  return clip ? Intersect(b, FromSdl(*clip)) : b;
}

void HashClip(Hasher& h, const std::optional<SDL_Rect>& clip) {
  h.Value(clip.has_value());
  if (clip) h.Value(*clip);
}

}  // namespace

void SdlRenderer::FillRect(const PixelRect& r, Color c) {
  Impl& m = *impl_;
  if (!m.retained) return ExecFill(r, c);
  if (r.w <= 0 || r.h <= 0 || c.a <= 0) return;
  Command cmd;
  cmd.kind = Command::Kind::FILL;
  cmd.color = c;
  cmd.rect = r;
  cmd.clip = m.clip;
  cmd.bounds = Clipped(FromSdl(ClipPixels(r)), m.clip);
  if (cmd.bounds.Empty()) return;
  Hasher h;
  h.Value(1);
  h.Value(c);
  h.Value(r);
  HashClip(h, m.clip);
  m.commands.push_back(std::move(cmd));
  m.Record(h.h);
}

void SdlRenderer::DrawPicture(const PictureDraw& d) {
  Impl& m = *impl_;
  if (!m.retained) return ExecPicture(d);
  if (d.picture.empty() || d.dest.w <= 0 || d.dest.h <= 0 || d.tint.a <= 0) return;
  Command cmd;
  cmd.kind = Command::Kind::PICTURE;
  cmd.picture = d;
  cmd.clip = m.clip;
  cmd.bounds = Clipped(PictureBounds(d), m.clip);
  if (cmd.bounds.Empty()) return;
  Hasher h;
  h.Value(2);
  h.Text(d.picture);
  h.Value(d.dest);
  h.Value(d.source);
  h.Value(d.rotationDeg);
  h.Value(d.pivot);
  h.Value(d.flipX);
  h.Value(d.flipY);
  h.Value(d.tint);
  HashClip(h, m.clip);
  m.commands.push_back(std::move(cmd));
  m.Record(h.h);
}

void SdlRenderer::DrawText(const TextDraw& d) {
  Impl& m = *impl_;
  if (!m.retained) return ExecText(d);
  if (d.text.empty() || d.pixelSize <= 0 || d.color.a <= 0) return;
  Texture* t = m.Text(d.text, d.pixelSize, TextWrap(d), d.align);
  if (!t) return;
  SDL_FRect at = TextPlace(d, t->w, t->h);
  Command cmd;
  cmd.kind = Command::Kind::TEXT;
  cmd.text = d;
  cmd.clip = m.clip;
  cmd.bounds = Clipped({static_cast<int>(at.x) - 1, static_cast<int>(at.y) - 1, t->w + 2, t->h + 2}, m.clip);
  if (cmd.bounds.Empty()) return;
  Hasher h;
  h.Value(3);
  h.Text(d.text);
  h.Value(d.box);
  h.Value(d.pixelSize);
  h.Value(d.color);
  h.Value(d.align);
  h.Value(d.wrap);
  HashClip(h, m.clip);
  m.commands.push_back(std::move(cmd));
  m.Record(h.h);
}

void SdlRenderer::Flush() {
  Impl& m = *impl_;
  if (!m.retained) return;
  Vec2 size = OutputSize();
  int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  if (m.inPlace) {
    if (m.backW != w || m.backH != h) m.damage.Invalidate();  // a new window surface
    m.backW = w;
    m.backH = h;
  } else if (!m.back || m.backW != w || m.backH != h) {
    if (m.back) SDL_DestroyTexture(m.back);
    m.back = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, std::max(1, w),
                               std::max(1, h));
    m.backW = w;
    m.backH = h;
    m.damage.Invalidate();
  }
  DamageTracker::Result todo = m.damage.End();
  m.TakeAhead();
  std::vector<const PictureDraw*> wanted;
  for (auto& c : m.commands)
    if (c.kind == Command::Kind::PICTURE) wanted.push_back(&c.picture);
  m.Prepare(wanted);
  auto run = [&](const Command& c, const SDL_Rect* within) {
    std::optional<SDL_Rect> clip = c.clip;
    if (within) clip = clip ? ToSdl(Intersect(FromSdl(*clip), FromSdl(*within))) : *within;
    if (clip && (clip->w <= 0 || clip->h <= 0)) return;
    SDL_RenderSetClipRect(m.renderer, clip ? &*clip : nullptr);
    switch (c.kind) {
      case Command::Kind::CLEAR: ExecClear(c.color, within); break;
      case Command::Kind::FILL: ExecFill(c.rect, c.color); break;
      case Command::Kind::PICTURE: ExecPicture(c.picture); break;
      case Command::Kind::TEXT: ExecText(c.text); break;
    }
  };
  bool onBack = !m.inPlace && m.back && SDL_SetRenderTarget(m.renderer, m.back) == 0;
  if (!onBack && !m.inPlace) todo.full = true;  // no back buffer: draw the whole frame on the window itself
  std::vector<Layer> layers;
  layers.reserve(m.commands.size());
  for (auto& c : m.commands) layers.push_back({c.bounds, m.OpaquePart(c)});
  if (todo.full) {
    for (size_t i : VisibleLayers(layers, {0, 0, w, h})) run(m.commands[i], nullptr);
    ++m.stats.fullRedraws;
  } else {
    for (auto& r : todo.rects) {
      SDL_Rect within = ToSdl(r);
      for (size_t i : VisibleLayers(layers, r)) run(m.commands[i], &within);
    }
    ++m.stats.partialRedraws;
  }
  SDL_RenderSetClipRect(m.renderer, nullptr);
  if (onBack) {
    SDL_SetRenderTarget(m.renderer, nullptr);
    SDL_SetTextureBlendMode(m.back, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(m.renderer, m.back, nullptr, nullptr);
  } else if (!m.inPlace) {
    m.damage.Invalidate();
  }
  m.commands.clear();
  m.clip.reset();
  if (m.ahead) m.ahead->Start();
}

void SdlRenderer::Expect(const PictureDraw& d) {
  Impl& m = *impl_;
  if (!m.ahead || d.picture.empty() || d.dest.w <= 0 || d.dest.h <= 0 || d.source.w <= 0 || d.source.h <= 0) return;
  const PictureFile& f = m.File(d.picture);
  if (!f.ok || !f.svg) return;
  SizeKey key = m.KeyFor(d.picture, f, FullSide(d.dest.w, d.source.w), FullSide(d.dest.h, d.source.h));
  if (m.pictures.count(key) || m.ahead->Asked(key)) return;
  // A copy of the file: the job runs while the drawing thread goes on.
  m.ahead->Ask(key, [&m, f, key] { return m.Rasterise(f, key); });
}

Vec2 SdlRenderer::MeasureText(const std::string& text, float pixelSize, float maxWidth) {
  if (text.empty() || pixelSize <= 0) return {};
  Texture* t = impl_->Text(text, pixelSize, maxWidth > 0 ? static_cast<int>(maxWidth) : 0, TextAlignH::LEFT);
  return t ? Vec2{static_cast<float>(t->w), static_cast<float>(t->h)} : Vec2{};
}

bool SdlRenderer::SavePng(const std::string& path) {
  Impl& m = *impl_;
  SDL_RenderFlush(m.renderer);
  std::string error;
  bool ok = false;
  if (m.surface) {
    ok = WritePng(m.surface, path, error);
  } else {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m.renderer, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    if (SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0)
      ok = WritePng(s, path, error);
    else
      error = SDL_GetError();
    SDL_FreeSurface(s);
  }
  if (!ok) Log::Write("Renderer: cannot write '" + path + "': " + error);
  return ok;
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
