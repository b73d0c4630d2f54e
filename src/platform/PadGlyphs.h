// PadGlyphs: while a gamepad is in use, each control a pad button presses shows that button in a
// small badge at its top right corner (the trick buttons their answers, the pause button START),
// so a pad player sees the mapping where a finger player sees nothing. The badges are pictures of
// ours under assets/art/hud/pad/, the face buttons' letters drawn over them: readable without
// their colours.
#pragma once

#include "platform/Gamepad.h"
#include "platform/Renderer.h"

namespace dw {

class PadGlyphs {
 public:
  // After the canvases: the badges lie over the controls they mark.
  static void Draw(Renderer& r);
  // The picture and the letter of a pad button's badge ("" for a picture that needs no letter).
  static const char* Picture(PadButton b);
  static const char* Letter(PadButton b);
  // Where the badge of a control at `control` goes: over its top right corner, kept on a screen
  // of `screen` pixels.
  static PixelRect Place(const PixelRect& control, Vec2 screen);
};

}  // namespace dw
