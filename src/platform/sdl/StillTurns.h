// StillTurns: turned pictures that need not be turned again. SDL turns a picture anew each time it
// is drawn, the dearest draw there is, and when the camera moves, the HUD's clock is redrawn over
// the world moving under it, hands and all. Where a turned picture lies wholly over an opaque
// picture (the clock's face) and nothing over that picture there changed since the last frame,
// the pixels there are the last frame's: they are kept as they were, and the turned picture is not
// drawn.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/DamageTracker.h"
#include "platform/DrawCommand.h"
#include "platform/sdl/PictureStore.h"

namespace dw {

class StillTurns {
 public:
  struct Plan {
    std::vector<bool> skip;        // per command: not drawn this frame (empty: all are)
    std::vector<DamageRect> keep;  // where the last frame's pixels, unmoved, are this frame's
  };
  // On a screen of w x h pixels, against the frame remembered last. Its pictures must be loaded.
  Plan Find(const std::vector<DrawCommand>& commands, int w, int h, PictureStore& pictures) const;
  // This frame, for the next to be compared with.
  void Remember(const std::vector<DrawCommand>& commands);

 private:
  struct Seen {
    uint64_t hash;
    DamageRect bounds;
  };
  std::vector<Seen> last_;
};

// The screen pixels a turned picture drawn from texture t may touch: the turned box of the
// picture's ink, with a pixel or two for the rasteriser's rounding; empty when it cannot tell.
DamageRect TurnedInk(const PictureDraw& d, const Texture& t);

}  // namespace dw
