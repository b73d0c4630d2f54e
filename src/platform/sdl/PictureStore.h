// PictureStore: the pictures a renderer draws, read from the art folders once and kept as textures
// at the pixel sizes they are drawn (SVG rasterised through SDL2_image at exactly that size, each
// rasterised picture also kept in the disk cache). A picture that is missing or cannot be decoded
// is reported once and drawn as a magenta checker. Textures beyond a memory budget go, the least
// recently drawn first; a window's store also lets go of pictures neither drawn nor expected for a
// while (a room the camera left, a panel closed), so what it holds follows the view.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/sdl/PictureAhead.h"
#include "platform/sdl/RasterCache.h"
#include "platform/sdl/SdlTarget.h"
#include "platform/sdl/Texture.h"

struct SDL_Surface;
struct SDL_Texture;

namespace dw {

// A picture file as read: its bytes, or why it cannot be drawn.
struct PictureFile {
  bool ok = false;
  bool svg = false;
  std::string bytes;
  std::string error;
};

// Looks at a rasterised ARGB8888 surface once, so every later copy of it can take the cheapest
// path. Touches no renderer state.
PictureTraits ClassifySurface(SDL_Surface* s);

// The whole picture's pixel size along one side, of which `part` (0..1) is drawn `drawn` wide.
int FullSide(float drawn, float part);

class PictureStore {
 public:
  // Pictures are looked up in artDirs in order (the first folder holding the file wins).
  PictureStore(const SdlTarget& target, std::vector<std::string> artDirs)
      : target_(target), artDirs_(std::move(artDirs)) {}
  PictureStore(const PictureStore&) = delete;
  PictureStore& operator=(const PictureStore&) = delete;

  // Rasterised pictures are kept there between runs too.
  void UseDiskCache(RasterCache disk) { disk_ = std::move(disk); }
  const RasterCache& Disk() const { return disk_; }
  SDL_Renderer* Renderer() const { return target_.renderer; }

  const PictureFile& File(const std::string& picture);
  // The cache key for drawing `picture` at w x h: bitmaps have one size, and a picture already
  // held at several sizes is rounded to a bucket.
  PictureSize KeyFor(const std::string& picture, const PictureFile& f, int w, int h);
  bool Holds(const PictureSize& key) const { return pictures_.count(key) > 0; }
  // The texture held for a key is wanted soon (expected just off the screen): it is not idle.
  void Near(const PictureSize& key);
  // An ARGB8888 surface of the picture for a key, from the disk cache or the rasteriser. Touches
  // no renderer state, so it may run on several threads at once.
  SDL_Surface* Rasterise(const PictureFile& f, const PictureSize& key) const;
  // Makes the texture for a key from its surface (null: the picture is unreadable) and frees it.
  // `traits`: the surface's, when already classified (on a worker).
  Texture* Adopt(const std::string& picture, const PictureSize& key, SDL_Surface* s,
                 const PictureTraits* traits = nullptr);
  // Files a finished texture under its key.
  Texture* Keep(const std::string& picture, const PictureSize& key, Texture t);
  // A flat picture is drawn as fills; the one pixel of its inside colour serves rotated copies.
  SDL_Texture* FlatTexture(const PictureTraits& traits);

  // A texture of `picture` for drawing at w x h pixels; null when the picture is unusable.
  Texture* Picture(const std::string& picture, int w, int h);
  // The same, only if it is held already: null rather than making it.
  Texture* Held(const std::string& picture, int w, int h);
  // The magenta checker drawn for an unusable picture.
  SDL_Texture* Placeholder();

  // Textures neither drawn nor near for more than this many frames go (0: they stay).
  void DropIdleAfter(long frames) { idleFrames_ = frames; }
  // Cache upkeep, once per presented frame: the keys of the textures it let go.
  std::vector<PictureSize> EndFrame();
  // Destroys every texture; call before the renderer they belong to goes.
  void Clear();

  size_t Count() const { return pictures_.size(); }
  long Rasterised() const { return rasterised_; }

 private:
  void Report(const std::string& picture, const std::string& why);
  Texture* Unreadable(const std::string& picture);
  void Drop(std::map<PictureSize, Texture>::iterator it);

  const SdlTarget& target_;
  std::vector<std::string> artDirs_;
  RasterCache disk_{""};
  SDL_Texture* placeholder_ = nullptr;
  std::map<std::string, PictureFile> files_;
  std::map<PictureSize, Texture> pictures_;
  std::map<std::string, size_t> sizesPerPicture_;
  size_t pictureBytes_ = 0;
  std::set<std::string> reported_;
  long frame_ = 0;
  long rasterised_ = 0;
  long idleFrames_ = 0;
};

}  // namespace dw
