/*
 * Records a frame's drawing calls and replays on the canvas only what the damage tracker asks for.
 * The draw methods drop what cannot show and hand the rest to Record with the bounds it may touch;
 * Record gives the tracker a hash and those bounds. Flush asks the tracker for the result and runs
 * the commands whole, per damaged rectangle, or not at all. Bounds must cover every pixel a
 * command can paint, or a partial redraw leaves old pixels behind. BeginFrame has to come before
 * the first call of a frame, as it empties the list and the clip.
 */
#include "platform/web/WebRenderer.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/Screen.h"

// clang-format off
EM_JS(void, dw_js_clear, (float r, float g, float b, float a), { DW.clear(r, g, b, a); });
EM_JS(void, dw_js_fill_rect, (float x, float y, float w, float h, float r, float g, float b, float a), {
  DW.fillRect(x, y, w, h, r, g, b, a);
});
// The page's answer becomes 1 or 0; a 0 travels through Exec to Flush and marks the frame
// incomplete.
EM_JS(int, dw_js_draw_picture, (const char* name, float su, float sv, float sw, float sh, float x, float y, float w,
                                float h, float rot, float px, float py, int flipX, int flipY, float r, float g,
                                float b, float a), {
  return DW.drawPicture(UTF8ToString(name), su, sv, sw, sh, x, y, w, h, rot, px, py, flipX, flipY, r, g, b, a) ? 1 : 0;
});
EM_JS(void, dw_js_draw_text, (const char* text, float x, float y, float w, float h, float size, float r, float g,
                              float b, float a, int align, int wrap), {
  DW.drawText(UTF8ToString(text), x, y, w, h, size, r, g, b, a, align, wrap);
});
// out arrives as a byte address, while HEAPF32 counts in four-byte floats, hence the shift by 2.
EM_JS(void, dw_js_measure_text, (const char* text, float size, float maxWidth, float* out), {
  var m = DW.measureText(UTF8ToString(text), size, maxWidth);
  HEAPF32[out >> 2] = m[0];
  HEAPF32[(out >> 2) + 1] = m[1];
});
EM_JS(void, dw_js_redraw_check, (int whole), { DW.redrawCheck(whole); });
EM_JS(void, dw_js_set_clip, (int on, float x, float y, float w, float h), { DW.setClip(on, x, y, w, h); });
// clang-format on

namespace dw {
namespace {

bool Overlaps(const DamageRect& a, const DamageRect& b) { return !Intersect(a, b).Empty(); }

}  // namespace

Vec2 WebRenderer::OutputSize() const {
  return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void WebRenderer::BeginFrame() {
  commands_.clear();
  clip_.reset();
  damage_.Begin(Screen::Width(), Screen::Height());
}

void WebRenderer::Record(DrawCommand c) {
  if (c.bounds.Empty()) return;
  // The hash is taken before the command is moved from. The order of commands matters later too,
  // since replaying them in it keeps the layers right.
  damage_.Add(HashOf(c), c.bounds);
  commands_.push_back(std::move(c));
}

void WebRenderer::Clear(Color c) { Record(DrawCommand::Clear(c)); }

void WebRenderer::FillRect(const PixelRect& r, Color c) {
  if (r.w <= 0 || r.h <= 0 || c.a <= 0) return;
  // One extra pixel on the bounds, and two for pictures, leaves room for edges that do not fall on
  // whole pixels.
  Record(DrawCommand::Fill(r, c).Within(clip_, Around(r, 1)));
}

void WebRenderer::DrawPicture(const PictureDraw& d) {
  if (d.picture.empty() || d.dest.w <= 0 || d.dest.h <= 0 || d.tint.a <= 0) return;
  if (d.source.w <= 0 || d.source.h <= 0) return;
  Record(DrawCommand::Picture(d).Within(clip_, Around(Reach(d), 2)));
}

void WebRenderer::DrawText(const TextDraw& d) {
  if (d.text.empty() || d.pixelSize <= 0 || d.color.a <= 0) return;
  // The box, widened to the text's own width where it runs past it (text is centred in height).
  bool wrap = d.wrap && d.box.w > 0;
  Vec2 size = MeasureText(d.text, d.pixelSize, wrap ? d.box.w : 0);
  PixelRect r = d.box;
  // Widens the bounds to the side the text runs over. For a box 100 wide and text 140 wide the
  // extra is 40: x stays for left, moves back 40 for right and 20 for centred text.
  if (size.x > r.w) {
    float extra = size.x - r.w;
    r.x -= d.align == TextAlignH::LEFT ? 0 : d.align == TextAlignH::RIGHT ? extra : extra / 2;
    r.w = size.x;
  }
  if (size.y > r.h) {
    r.y -= (size.y - r.h) / 2;
    r.h = size.y;
  }
  // The margin grows with the text: at 20 pixels it is 5 on the bounds.
  Record(DrawCommand::Text(d).Within(clip_, Around(r, d.pixelSize * 0.25f)));
}

Vec2 WebRenderer::MeasureText(const std::string& text, float pixelSize, float maxWidth) {
  if (text.empty() || pixelSize <= 0) return {};
  auto key = std::make_tuple(text, pixelSize, maxWidth);
  auto it = measured_.find(key);
  if (it != measured_.end()) return it->second;
  float out[2] = {0, 0};
  dw_js_measure_text(text.c_str(), pixelSize, maxWidth, out);
  // Checked only on a miss, before the new size goes in, so the map never holds more than 513
  // sizes.
  if (measured_.size() > 512) measured_.clear();  // a bound, not a policy: text changes slowly
  return measured_[key] = {out[0], out[1]};
}

void WebRenderer::SetClip(const PixelRect* r) {
  if (r)
    clip_ = Around(*r, 0);
  else
    clip_.reset();
}

void WebRenderer::ApplyClip(const std::optional<DamageRect>& clip) {
  // Skips the call into the page when the canvas already has this clip. appliedValid_ tells a
  // known lack of a clip from not knowing.
  bool same =
      appliedValid_ && applied_.has_value() == clip.has_value() &&
      (!clip || (applied_->x == clip->x && applied_->y == clip->y && applied_->w == clip->w && applied_->h == clip->h));
  if (same) return;
  if (clip)
    dw_js_set_clip(1, static_cast<float>(clip->x), static_cast<float>(clip->y), static_cast<float>(clip->w),
                   static_cast<float>(clip->h));
  else
    dw_js_set_clip(0, 0, 0, 0, 0);
  applied_ = clip;
  appliedValid_ = true;
}

// Runs one command under its own clip, narrowed to the damaged rectangle if there is one. Only a
// picture can return false.
bool WebRenderer::Exec(const DrawCommand& c, const DamageRect* within) {
  std::optional<DamageRect> clip = c.clip;
  if (within) clip = clip ? Intersect(*clip, *within) : *within;
  // Nothing would show, so this counts as done: a picture clipped away is not asked of the page
  // and cannot make the frame incomplete.
  if (clip && clip->Empty()) return true;
  ApplyClip(clip);
  switch (c.kind) {
    case DrawCommand::Kind::CLEAR: dw_js_clear(c.color.r, c.color.g, c.color.b, c.color.a); return true;
    case DrawCommand::Kind::FILL:
      dw_js_fill_rect(c.rect.x, c.rect.y, c.rect.w, c.rect.h, c.color.r, c.color.g, c.color.b, c.color.a);
      return true;
    case DrawCommand::Kind::PICTURE: {
      const PictureDraw& d = c.picture;
      return dw_js_draw_picture(d.picture.c_str(), d.source.u, d.source.v, d.source.w, d.source.h, d.dest.x, d.dest.y,
                                d.dest.w, d.dest.h, d.rotationDeg, d.pivot.x, d.pivot.y, d.flipX, d.flipY, d.tint.r,
                                d.tint.g, d.tint.b, d.tint.a) != 0;
    }
    case DrawCommand::Kind::TEXT: {
      const TextDraw& d = c.text;
      int align = d.align == TextAlignH::LEFT ? 0 : d.align == TextAlignH::RIGHT ? 2 : 1;
      dw_js_draw_text(d.text.c_str(), d.box.x, d.box.y, d.box.w, d.box.h, d.pixelSize, d.color.r, d.color.g, d.color.b,
                      d.color.a, align, d.wrap && d.box.w > 0);
      return true;
    }
  }
  return true;
}

void WebRenderer::Flush() {
  DamageTracker::Result todo = damage_.End();
  // Forgets the clip left by the last flush, so the first command run sets its own.
  appliedValid_ = false;
  bool complete = true;
  if (todo.full) {
    // Exec stands left of the && so that the remaining commands are still drawn after a picture is
    // missing.
    for (auto& c : commands_) complete = Exec(c, nullptr) && complete;
    ++stats_.fullRedraws;
  } else if (todo.rects.empty()) {
    ++stats_.skipped;
  } else {
    // A command that crosses two damaged rectangles runs once in each, cut to that rectangle, and
    // each rectangle gets its commands in recorded order.
    for (auto& r : todo.rects)
      for (auto& c : commands_)
        if (Overlaps(c.bounds, r)) complete = Exec(c, &r) && complete;
    ++stats_.partialRedraws;
    // The check stays pending through whole, skipped and incomplete frames, since it needs a
    // finished partial picture to compare. The page is called once before the whole redraw and
    // once after.
    if (check_ && complete) {
      check_ = false;
      dw_js_redraw_check(0);
      ApplyClip(std::nullopt);
      for (auto& c : commands_) Exec(c, nullptr);
      dw_js_redraw_check(1);
    }
  }
  // Leaves the canvas without a clip, whichever path was taken.
  ApplyClip(std::nullopt);
  incomplete_ = !complete;
  // What was not drawn is drawn whole next time, once the page has the picture.
  if (incomplete_) damage_.Invalidate();
  commands_.clear();
}

}  // namespace dw
