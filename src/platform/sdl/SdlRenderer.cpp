#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/Log.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "platform/sdl/CommandMotion.h"
#include "platform/sdl/CommandRecorder.h"
#include "platform/sdl/FrameReplay.h"
#include "platform/sdl/PictureAhead.h"
#include "platform/sdl/PictureLoading.h"
#include "platform/sdl/PictureStore.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlTarget.h"
#include "platform/sdl/ShiftPixels.h"
#include "platform/sdl/StartPictures.h"
#include "platform/sdl/StillTurns.h"
#include "platform/sdl/TextPictures.h"

namespace dw {

namespace {
// A window's pictures neither drawn nor expected for this long (frames, half a second) let their
// textures go: a world picture is expected all the while it is near the view, so this counts from
// when the camera left it; a panel's, from when it closed. Made again, it is read from the disk
// cache in a fraction of a millisecond.
constexpr long kPictureIdleFrames = 30;
}  // namespace

struct SdlRenderer::Impl {
  explicit Impl(std::vector<std::string> artDirs)
      : pictures(target, std::move(artDirs)),
        texts(target),
        painter(target, pictures, texts),
        recorder(texts),
        replay(target) {}

  ~Impl() {
    ahead.reset();  // its jobs read the picture store
    batch.reset();
    replay.Release();
    ClearCaches();
    if (target.owned && target.renderer) SDL_DestroyRenderer(target.renderer);
    if (target.surface) SDL_FreeSurface(target.surface);
  }

  void ClearCaches() {
    pictures.Clear();
    texts.Clear();
  }

  SdlTarget target;
  // Window frames (and recorded off-screen ones) are recorded and replayed where they changed.
  bool retained = false;
  PictureStore pictures;
  TextPictures texts;
  SdlPainter painter;
  CommandRecorder recorder;
  FrameReplay replay;
  StillTurns still;  // turned pictures kept from the last frame where nothing changed around them
  // A window's: pictures just off the screen, made between frames.
  std::unique_ptr<PictureAhead> ahead;
  // A window's: the pictures a held frame lacks, made while the window shows the last frame.
  std::unique_ptr<PictureBatch> batch;
  ReadNext readNext;  // expected pictures the disk cache holds, read straight into textures
  long fullRedraws = 0, partialRedraws = 0, turnsKept = 0;
  // A window's: the pictures its first frames drew, listed for the next start of the same scene
  // at the same size (see StartPictures).
  std::string startScene;
  std::string startListPath;
  std::string startListText;  // the list as the start found it
  long drawnFrames = 0;
  bool startListRead = false;
  std::vector<PictureSize> drawnAtStart;

  bool ListingStart() const {
    return !startScene.empty() && pictures.Disk().Enabled() && drawnFrames <= StartPictures::kFrames;
  }
  // The first frame also makes what the last start drew in its first frames: the frame after
  // (the loading cover gone) is then not held for them.
  std::vector<PictureDraw> LastStartsPictures(int w, int h) {
    std::vector<PictureDraw> draws;
    if (!ListingStart() || startListRead) return draws;
    startListRead = true;
    startListPath = StartPicturesPath(pictures.Disk().Dir(), startScene, w, h);
    auto last = ReadStartPictures(startListPath, startListText);
    if (!last || last->screenW != w || last->screenH != h) return draws;
    for (const PictureSize& p : last->pictures) {
      PictureDraw d;
      d.picture = p.picture;
      d.dest = {0, 0, static_cast<float>(p.w), static_cast<float>(p.h)};
      draws.push_back(d);
    }
    return draws;
  }
  // The frame after the first ones writes the list again if this start drew other pictures.
  void ListDrawn(const std::vector<const PictureDraw*>& drawn, int w, int h) {
    if (!ListingStart()) return;
    if (++drawnFrames <= StartPictures::kFrames) {
      DrawnPictures(pictures, drawn, drawnAtStart);
      return;
    }
    StartPictures now{w, h, {}};
    std::sort(drawnAtStart.begin(), drawnAtStart.end());
    for (size_t i = 0; i < drawnAtStart.size() && now.pictures.size() < StartPictures::kMaxPictures; ++i) {
      const PictureSize& p = drawnAtStart[i];
      const bool repeated = i > 0 && !(drawnAtStart[i - 1] < p);
      if (!repeated && p.picture.ends_with(".svg")) now.pictures.push_back(p);
    }
    if (std::string text = now.Format(); text != startListText) WriteStartPictures(startListPath, text);
    drawnAtStart = {};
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
  auto impl = std::make_unique<Impl>(std::move(artDirs));
  SdlTarget& t = impl->target;
  t.surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!t.surface) return nullptr;
  t.renderer = SDL_CreateSoftwareRenderer(t.surface);
  if (!t.renderer) return nullptr;
  t.owned = true;
  t.softwareTextures = true;
  impl->retained = drawing == Drawing::RECORDED;
  impl->replay.DrawInPlace(impl->retained);
  SDL_SetRenderDrawBlendMode(t.renderer, SDL_BLENDMODE_BLEND);
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::ForRenderer(SDL_Renderer* renderer, std::vector<std::string> artDirs,
                                                      Keep keep) {
  auto impl = std::make_unique<Impl>(std::move(artDirs));
  SdlTarget& t = impl->target;
  t.renderer = renderer;
  impl->retained = true;
  impl->pictures.UseDiskCache(RasterCache::ForUser());
  impl->ahead = std::make_unique<PictureAhead>();
  impl->batch = std::make_unique<PictureBatch>();
  // What the camera left or the game put away goes; what it comes near again is made ahead.
  impl->pictures.DropIdleAfter(kPictureIdleFrames);
  SDL_RendererInfo info;
  t.softwareTextures =
      SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
  impl->replay.DrawInPlace(keep == Keep::AUTO && t.softwareTextures);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

void SdlRenderer::ResizeOffscreen(int w, int h) {
  Impl& m = *impl_;
  SdlTarget& t = m.target;
  if (!t.owned || (t.surface->w == w && t.surface->h == h)) return;
  // A software renderer is bound to its surface, and textures to their renderer.
  m.ClearCaches();
  SDL_DestroyRenderer(t.renderer);
  SDL_FreeSurface(t.surface);
  t.surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
  t.renderer = SDL_CreateSoftwareRenderer(t.surface);
  SDL_SetRenderDrawBlendMode(t.renderer, SDL_BLENDMODE_BLEND);
  m.recorder.Damage().Invalidate();  // a new surface holds none of the last frame
}

Vec2 SdlRenderer::OutputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->target.renderer, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::SetClip(const PixelRect* r) {
  Impl& m = *impl_;
  if (m.retained) return m.recorder.SetClip(r);
  if (!r) {
    SDL_RenderSetClipRect(m.target.renderer, nullptr);
    return;
  }
  DamageRect p = Around(*r, 0);
  SDL_Rect c{p.x, p.y, p.w, p.h};
  SDL_RenderSetClipRect(m.target.renderer, &c);
}

void SdlRenderer::Clear(Color c) {
  if (impl_->retained) return impl_->recorder.Clear(c);
  impl_->painter.Clear(c, nullptr);
}

void SdlRenderer::FillRect(const PixelRect& r, Color c) {
  if (impl_->retained) return impl_->recorder.Fill(r, c);
  impl_->painter.Fill(r, c);
}

void SdlRenderer::DrawPicture(const PictureDraw& d) {
  if (impl_->retained) return impl_->recorder.Picture(d);
  impl_->painter.Picture(d);
}

void SdlRenderer::DrawText(const TextDraw& d) {
  if (impl_->retained) return impl_->recorder.Text(d);
  impl_->painter.Text(d);
}

void SdlRenderer::Flush() {
  while (!TryFlush()) AwaitPictures(1.0);
  if (impl_->batch)
    while (!impl_->batch->Take(impl_->pictures)) impl_->batch->Wait(1.0);
}

bool SdlRenderer::TryFlush() {
  Impl& m = *impl_;
  if (!m.retained) return true;
  if (m.ahead) TakeAhead(m.pictures, *m.ahead);
  std::vector<const PictureDraw*> wanted;
  for (auto& c : m.recorder.Commands())
    if (c.kind == DrawCommand::Kind::PICTURE) wanted.push_back(&c.picture);
  Vec2 size = OutputSize();
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  const std::vector<PictureDraw> lastStarts = m.LastStartsPictures(w, h);
  std::vector<const PictureDraw*> making = wanted;
  for (const PictureDraw& d : lastStarts) making.push_back(&d);
  bool loading = false;  // pictures are being made for this frame or the next ones
  if (m.batch) {
    // A frame lacking pictures it shows is held, not drawn half: the window keeps the last one
    // meanwhile. What is hidden under something opaque (a scene's first frames under the loading
    // cover) goes on being made while the frame is drawn, so the cover shows at once. A picture
    // that could not be made is drawn as unusable pictures are.
    loading = m.batch->UnderWay();
    m.batch->Take(m.pictures);
    if (!m.batch->UnderWay())
      m.batch->Start(m.pictures, making, m.target.softwareTextures,
                     [&] { return ShownPictures(m.recorder.Commands(), m.pictures, w, h); });
    if (m.batch->UnderWay()) {
      loading = true;
      if (LacksShownPicture(m.recorder.Commands(), m.pictures, w, h)) return false;
    }
  } else {
    LoadPictures(m.pictures, making, m.target.softwareTextures);
  }
  // A start's first frames show the scene as soon as they can: their pictures just off the screen
  // wait for the frame after.
  const bool firstFrames = m.ListingStart() && m.drawnFrames < StartPictures::kFrames;
  if (!loading && !firstFrames && !m.readNext.draws.empty()) {
    // Off the screen, so the frame is not held for them: read now, the workers sharing the work
    // (left to a later frame while pictures are being made: one batch at a time maps memory).
    std::vector<const PictureDraw*> next;
    for (auto& d : m.readNext.draws) next.push_back(&d);
    LoadPictures(m.pictures, next, m.target.softwareTextures);
    m.readNext = {};
  }
  DamageTracker& damage = m.recorder.Damage();
  m.ListDrawn(wanted, w, h);
  m.replay.Fit(w, h, damage);
  // The last frame's pixels can be moved where they are drawn in place and written directly.
  SDL_Surface* direct = m.replay.InPlace() ? m.painter.Direct() : nullptr;
  DamageTracker::Result todo = m.recorder.CompareWithLast(w, h, direct != nullptr, [&](const DrawCommand& c) {
    return direct ? MotionOf(c, w, h, m.pictures, m.texts) : Motion{};
  });
  StillTurns::Plan still;
  std::vector<KeptPixels> kept;
  if (todo.shiftX != 0 || todo.shiftY != 0) {
    SDL_RenderFlush(m.target.renderer);  // what SDL still holds of the last frame lands first
    still = m.still.Find(m.recorder.Commands(), w, h, m.pictures);
    for (auto& r : still.keep) kept.push_back(KeepPixels(direct, r));
    if (!ShiftPixels(direct, todo.shiftX, todo.shiftY)) todo.full = true;
  }
  m.still.Remember(m.recorder.Commands());
  const bool full = m.replay.Draw(m.recorder.Commands(), todo, damage, m.painter, m.pictures,
                                  todo.full ? std::vector<bool>{} : still.skip);
  if (full) {
    ++m.fullRedraws;
  } else {
    SDL_RenderFlush(m.target.renderer);
    for (auto& k : kept) PutBack(direct, k);
    m.turnsKept += static_cast<long>(kept.size());
    ++m.partialRedraws;
  }
  m.recorder.Reset();
  if (m.ahead) m.ahead->Start();
  return true;
}

void SdlRenderer::ListStartPictures(const std::string& scene) {
  Impl& m = *impl_;
  if (!PlainSceneName(scene)) return;
  m.startScene = scene;
  // Begun at once, the last start's pictures are made while the first frame is updated.
  Vec2 size = OutputSize();
  const std::vector<PictureDraw> last = m.LastStartsPictures(static_cast<int>(size.x), static_cast<int>(size.y));
  std::vector<const PictureDraw*> draws;
  for (const PictureDraw& d : last) draws.push_back(&d);
  // What a frame shows that the list lacks is made in a batch after this one.
  if (m.batch && !draws.empty()) m.batch->Start(m.pictures, draws, m.target.softwareTextures);
}

void SdlRenderer::FilePictures() {
  if (impl_->batch) impl_->batch->Take(impl_->pictures);
}

void SdlRenderer::AwaitPictures(double seconds) {
  if (impl_->batch) impl_->batch->Wait(seconds);
}

void SdlRenderer::Expect(const PictureDraw& d) {
  Impl& m = *impl_;
  if (m.ahead) ExpectPicture(m.pictures, *m.ahead, d, m.target.softwareTextures ? &m.readNext : nullptr);
}

Vec2 SdlRenderer::MeasureText(const std::string& text, float pixelSize, float maxWidth) {
  if (text.empty() || pixelSize <= 0) return {};
  Texture* t = impl_->texts.Text(text, pixelSize, maxWidth > 0 ? static_cast<int>(maxWidth) : 0, TextAlignH::LEFT);
  return t ? Vec2{static_cast<float>(t->w), static_cast<float>(t->h)} : Vec2{};
}

bool SdlRenderer::SavePng(const std::string& path) {
  SdlTarget& t = impl_->target;
  SDL_RenderFlush(t.renderer);
  std::string error;
  bool ok = false;
  if (t.surface) {
    ok = WritePng(t.surface, path, error);
  } else {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(t.renderer, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    if (SDL_RenderReadPixels(t.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0)
      ok = WritePng(s, path, error);
    else
      error = SDL_GetError();
    SDL_FreeSurface(s);
  }
  if (!ok) Log::Write("Renderer: cannot write '" + path + "': " + error);
  return ok;
}

void SdlRenderer::EndFrame() {
  for (auto& key : impl_->pictures.EndFrame())
    if (impl_->ahead) impl_->ahead->Forget(key);
  impl_->texts.EndFrame();
}

SdlRenderer::Stats SdlRenderer::GetStats() const {
  Stats s;
  s.rasterised = impl_->pictures.Rasterised();
  s.textRendered = impl_->texts.Rendered();
  s.cachedPictures = impl_->pictures.Count();
  s.fullRedraws = impl_->fullRedraws;
  s.partialRedraws = impl_->partialRedraws;
  s.turnsKept = impl_->turnsKept;
  return s;
}

}  // namespace dw
