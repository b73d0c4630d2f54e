/*
 * Turns each drawing call into a call on the page's DW object, passing colours, rectangles and
 * text as plain numbers and C strings. Draws that could show nothing are dropped first, which
 * saves the crossing into JavaScript. Nothing is cached here, and the order of calls is the order
 * in which the page receives them.
 */
#include "platform/web/WebRenderer.h"

#include <emscripten.h>

#include "platform/Screen.h"

// clang-format off
EM_JS(void, dw_js_clear, (float r, float g, float b, float a), { DW.clear(r, g, b, a); });
EM_JS(void, dw_js_fill_rect, (float x, float y, float w, float h, float r, float g, float b, float a), {
  DW.fillRect(x, y, w, h, r, g, b, a);
});
EM_JS(void, dw_js_draw_picture, (const char* name, float su, float sv, float sw, float sh, float x, float y, float w,
                                 float h, float rot, float px, float py, int flipX, int flipY, float r, float g,
                                 float b, float a), {
  DW.drawPicture(UTF8ToString(name), su, sv, sw, sh, x, y, w, h, rot, px, py, flipX, flipY, r, g, b, a);
});
EM_JS(void, dw_js_draw_text, (const char* text, float x, float y, float w, float h, float size, float r, float g,
                              float b, float a, int align, int wrap), {
  DW.drawText(UTF8ToString(text), x, y, w, h, size, r, g, b, a, align, wrap);
});
// The out pointer is a byte address, while HEAPF32 counts in four-byte floats, hence the shift by
// two: address 1024 is element 256. The caller must provide room for two floats.
EM_JS(void, dw_js_measure_text, (const char* text, float size, float maxWidth, float* out), {
  var m = DW.measureText(UTF8ToString(text), size, maxWidth);
  HEAPF32[out >> 2] = m[0];
  HEAPF32[(out >> 2) + 1] = m[1];
});
EM_JS(void, dw_js_set_clip, (int on, float x, float y, float w, float h), { DW.setClip(on, x, y, w, h); });
// clang-format on

namespace dw {

// Read from Screen on every call, so a resize shows as soon as Screen has been updated.
Vec2 WebRenderer::OutputSize() const {
  return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void WebRenderer::Clear(Color c) { dw_js_clear(c.r, c.g, c.b, c.a); }

void WebRenderer::FillRect(const PixelRect& r, Color c) { dw_js_fill_rect(r.x, r.y, r.w, r.h, c.r, c.g, c.b, c.a); }

void WebRenderer::DrawPicture(const PictureDraw& d) {
  // Sizes must be positive: mirroring is asked for with flipX and flipY, not with a negative width
  // or height.
  if (d.picture.empty() || d.dest.w <= 0 || d.dest.h <= 0 || d.tint.a <= 0) return;
  if (d.source.w <= 0 || d.source.h <= 0) return;
  dw_js_draw_picture(d.picture.c_str(), d.source.u, d.source.v, d.source.w, d.source.h, d.dest.x, d.dest.y, d.dest.w,
                     d.dest.h, d.rotationDeg, d.pivot.x, d.pivot.y, d.flipX, d.flipY, d.tint.r, d.tint.g, d.tint.b,
                     d.tint.a);
}

void WebRenderer::DrawText(const TextDraw& d) {
  if (d.text.empty() || d.pixelSize <= 0 || d.color.a <= 0) return;
  // The page receives 0 for left, 1 for centre and 2 for right, and any other alignment counts as
  // centre. These numbers must match the ones DW.drawText expects. Wrapping is asked for only when
  // the box has a width to wrap to.
  int align = d.align == TextAlignH::LEFT ? 0 : d.align == TextAlignH::RIGHT ? 2 : 1;
  dw_js_draw_text(d.text.c_str(), d.box.x, d.box.y, d.box.w, d.box.h, d.pixelSize, d.color.r, d.color.g, d.color.b,
                  d.color.a, align, d.wrap && d.box.w > 0);
}

// The page writes its two results straight into out, which works because the call returns only
// after they are stored.
Vec2 WebRenderer::MeasureText(const std::string& text, float pixelSize, float maxWidth) {
  if (text.empty() || pixelSize <= 0) return {};
  float out[2] = {0, 0};
  dw_js_measure_text(text.c_str(), pixelSize, maxWidth, out);
  return {out[0], out[1]};
}

// A null rectangle turns clipping off; the zeros sent with it only fill the argument list.
void WebRenderer::SetClip(const PixelRect* r) {
  if (r)
    dw_js_set_clip(1, r->x, r->y, r->w, r->h);
  else
    dw_js_set_clip(0, 0, 0, 0, 0);
}

}  // namespace dw
