// CommandMotion: how a recorded command's pixels follow the camera, for DamageTracker to move the
// last frame with the scenery. A picture, a flat picture or a text at a whole pixel paints the same
// pixels wherever it is moved by whole pixels; a fill or a flat picture over the whole screen
// paints every pixel alike; a turned picture, a clipped one and a stretched one cut by the screen's
// edge may not, and are redrawn wherever they stand.
#pragma once

#include "platform/DamageTracker.h"
#include "platform/DrawCommand.h"
#include "platform/sdl/PictureStore.h"
#include "platform/sdl/TextPictures.h"

namespace dw {

// On a screen of w x h pixels. Its pictures must be loaded.
Motion MotionOf(const DrawCommand& c, int w, int h, PictureStore& pictures, TextPictures& texts);

}  // namespace dw
