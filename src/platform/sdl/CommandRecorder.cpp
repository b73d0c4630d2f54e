/*
 * Turns each drawing call into a DrawCommand carrying the pixels it may touch and the clip in
 * force at that moment. Calls that would paint nothing return early, and Record drops commands
 * whose bounds are empty. SetClip therefore affects only later calls, and Reset forgets the clip
 * along with the commands.
 */
#include "platform/sdl/CommandRecorder.h"

#include <SDL.h>

#include "platform/sdl/Placement.h"

namespace dw {

namespace {

// The pixels a picture draw may touch, with the slack of the unscaled copies of near-size pictures.
DamageRect PictureBounds(const PictureDraw& d) {
  constexpr float kSlack = 4;
  return Around(Reach(d), kSlack);
}

}  // namespace

void CommandRecorder::Record(DrawCommand c) {
  if (!c.bounds.Empty()) commands_.push_back(std::move(c));
}

void CommandRecorder::Reset() {
  commands_.clear();
  clip_.reset();
}

void CommandRecorder::SetClip(const PixelRect* r) {
  clip_ = r ? std::optional<DamageRect>(Around(*r, 0)) : std::nullopt;
}

void CommandRecorder::Clear(Color c) { Record(DrawCommand::Clear(c)); }

void CommandRecorder::Fill(const PixelRect& r, Color c) {
  if (r.w <= 0 || r.h <= 0 || c.a <= 0) return;
  Record(DrawCommand::Fill(r, c).Within(clip_, Around(r, 0)));
}

void CommandRecorder::Picture(const PictureDraw& d) {
  if (d.picture.empty() || d.dest.w <= 0 || d.dest.h <= 0 || d.tint.a <= 0) return;
  Record(DrawCommand::Picture(d).Within(clip_, PictureBounds(d)));
}

void CommandRecorder::Text(const TextDraw& d) {
  if (d.text.empty() || d.pixelSize <= 0 || d.color.a <= 0) return;
  Texture* t = texts_.Text(d.text, d.pixelSize, TextWrap(d), d.align);
  if (!t) return;
  SDL_FRect at = TextPlace(d, t->w, t->h);
  // The cast drops the position's fraction, so the box gains a pixel on each side: a 20 wide text
  // at x 10.6 ends at 30.6, within 9 to 31.
  Record(
      DrawCommand::Text(d).Within(clip_, {static_cast<int>(at.x) - 1, static_cast<int>(at.y) - 1, t->w + 2, t->h + 2}));
}

}  // namespace dw
