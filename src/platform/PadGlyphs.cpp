/*
 * Marks on-screen controls with the pad button that presses them. Each frame's drawing asks
 * PadRoute for the buttons a pad can press right now, so a badge appears only where a press would
 * be routed. For each one the layout gives the rectangle, a corner square is worked out from it,
 * and the picture goes down before its letter. Nothing is kept between calls.
 */
#include "platform/PadGlyphs.h"

#include <algorithm>

#include "platform/PadRoute.h"
#include "platform/Ui.h"
#include "platform/UiLayout.h"

namespace dw {

const char* PadGlyphs::Picture(PadButton b) {
  switch (b) {
    case PadButton::A: return "hud/pad/pad-a.svg";
    case PadButton::B: return "hud/pad/pad-b.svg";
    case PadButton::X: return "hud/pad/pad-x.svg";
    case PadButton::Y: return "hud/pad/pad-y.svg";
    case PadButton::BACK: return "hud/pad/pad-back.svg";
    case PadButton::START: return "hud/pad/pad-start.svg";
    case PadButton::LEFT_SHOULDER: return "hud/pad/pad-lb.svg";
    case PadButton::RIGHT_SHOULDER: return "hud/pad/pad-rb.svg";
    case PadButton::DPAD_UP: return "hud/pad/pad-up.svg";
    case PadButton::DPAD_DOWN: return "hud/pad/pad-down.svg";
    case PadButton::DPAD_LEFT: return "hud/pad/pad-left.svg";
    case PadButton::DPAD_RIGHT: return "hud/pad/pad-right.svg";
    case PadButton::NONE: break;
  }
  return "";
}

const char* PadGlyphs::Letter(PadButton b) {
  switch (b) {
    case PadButton::A: return "A";
    case PadButton::B: return "B";
    case PadButton::X: return "X";
    case PadButton::Y: return "Y";
    case PadButton::LEFT_SHOULDER: return "LB";
    case PadButton::RIGHT_SHOULDER: return "RB";
    default: return "";
  }
}

PixelRect PadGlyphs::Place(const PixelRect& control, Vec2 screen) {
  // A third of the control's short side, within what a thumb's eye reads and a corner can hold.
  const float s = std::clamp(std::min(control.w, control.h) * 0.36f, 22.0f, 64.0f);
  PixelRect g{control.x + control.w - s * 0.8f, control.y - s * 0.2f, s, s};
  // The inner max keeps the upper bound from falling below 0 on a screen smaller than the badge,
  // which std::clamp does not allow.
  g.x = std::clamp(g.x, 0.0f, std::max(0.0f, screen.x - s));
  g.y = std::clamp(g.y, 0.0f, std::max(0.0f, screen.y - s));
  return g;
}

void PadGlyphs::Draw(Renderer& r) {
  if (!Gamepad::InUse() || Gamepad::Connected() == 0) return;
  for (Button* b : PadRoute::Carriers()) {
    auto rect = UiLayout::RectOf(b->Object());
    if (!rect) continue;
    PictureDraw d;
    d.picture = Picture(b->padButton);
    d.dest = Place(*rect, r.OutputSize());
    r.DrawPicture(d);
    // Back, Start and the d-pad have no letter, so their picture stands alone.
    if (const std::string letter = Letter(b->padButton); !letter.empty()) {
      TextDraw t;
      t.text = letter;
      t.box = {d.dest.x, d.dest.y + d.dest.h * 0.02f, d.dest.w, d.dest.h * 0.9f};
      // Two-letter labels get smaller type to fit the same square.
      t.pixelSize = d.dest.h * (letter.size() > 1 ? 0.36f : 0.5f);
      t.color = b->padButton == PadButton::Y || letter.size() > 1 ? Color{0.23f, 0.16f, 0.15f, 1} : Color{1, 1, 1, 1};
      t.wrap = false;
      r.DrawText(t);
    }
  }
}

}  // namespace dw
