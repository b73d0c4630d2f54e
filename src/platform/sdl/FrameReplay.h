// FrameReplay: draws a recorded frame where it differs from the one before, skipping what opaque
// draws above hide. A window's frame is drawn on the window itself when its renderer keeps the
// pixels from frame to frame (SDL's software renderer), else on a back buffer copied to it.
#pragma once
#include <vector>

#include "platform/DamageTracker.h"
#include "platform/DrawCommand.h"
#include "platform/sdl/PictureStore.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlTarget.h"

struct SDL_Texture;

namespace dw {

// The pictures a whole redraw of the frame draws, judged by those held (one not held yet hides
// nothing): one hidden under something opaque above it is not drawn, and needs no texture.
std::vector<const PictureDraw*> ShownPictures(const std::vector<DrawCommand>& commands, PictureStore& pictures, int w,
                                              int h);
// Whether one of them is not held yet.
bool LacksShownPicture(const std::vector<DrawCommand>& commands, PictureStore& pictures, int w, int h);

class FrameReplay {
 public:
  explicit FrameReplay(const SdlTarget& target) : target_(target) {}
  FrameReplay(const FrameReplay&) = delete;
  FrameReplay& operator=(const FrameReplay&) = delete;

  // The target keeps its pixels between frames, so no back buffer is needed.
  void DrawInPlace(bool inPlace) { inPlace_ = inPlace; }
  bool InPlace() const { return inPlace_; }
  // Before the frame's damage is taken: a target of another size holds none of the last frame.
  void Fit(int w, int h, DamageTracker& damage);
  // Draws the commands where `todo` says, but those `skip` marks; true when the frame was drawn
  // whole.
  bool Draw(const std::vector<DrawCommand>& commands, const DamageTracker::Result& todo, DamageTracker& damage,
            SdlPainter& painter, PictureStore& pictures, const std::vector<bool>& skip = {});
  // Destroys the back buffer; call before the renderer it belongs to goes.
  void Release();

 private:
  const SdlTarget& target_;
  bool inPlace_ = false;
  SDL_Texture* back_ = nullptr;
  int backW_ = 0, backH_ = 0;
};

}  // namespace dw
