// DrawUi: world-space text, then the screen canvases in sorting order, each element after its
// parent. Everything goes through the Renderer, so the desktop and headless pictures agree.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Camera.h"
#include "platform/PadGlyphs.h"
#include "platform/Renderer.h"
#include "platform/TextFit.h"
#include "platform/UiFocus.h"
#include "platform/UiLayout.h"
#include "platform/World.h"

namespace dw {
namespace {

TextAlignH Align(TextAlign a) {
  switch (a) {
    case TextAlign::LEFT: return TextAlignH::LEFT;
    case TextAlign::RIGHT: return TextAlignH::RIGHT;
    case TextAlign::CENTER: return TextAlignH::CENTER;
  }
  return TextAlignH::CENTER;
}

// How a picture turns: its object's rotation (clock hands), about the rectangle's pivot.
struct Turn {
  float degrees = 0;  // counter-clockwise, as objects rotate
  Vec2 pivot{};       // screen pixels
};

void DrawPart(Renderer& r, const FillImage& img, const PixelRect& dest, const SourceRect& src, const Turn& turn) {
  if (dest.w <= 0 || dest.h <= 0) return;
  if (img.sprite.empty()) {
    r.FillRect(dest, img.color);  // plain rectangles stay upright
    return;
  }
  PictureDraw d;
  d.picture = img.sprite;
  d.dest = dest;
  d.source = src;
  d.tint = img.color;
  d.rotationDeg = -turn.degrees;
  d.pivot = {(turn.pivot.x - dest.x) / dest.w, (turn.pivot.y - dest.y) / dest.h};
  r.DrawPicture(d);
}

// A clockwise wipe from twelve o'clock, drawn as runs of cells: the Renderer has no polygons.
void DrawRadial(Renderer& r, const FillImage& img, const PixelRect& rect, float amount, const Turn& turn) {
  constexpr float kCell = 2;  // pixels
  int cols = std::clamp(static_cast<int>(std::ceil(rect.w / kCell)), 1, 128);
  int rows = std::clamp(static_cast<int>(std::ceil(rect.h / kCell)), 1, 128);
  float limit = amount * 2 * std::numbers::pi_v<float>;
  float cw = rect.w / static_cast<float>(cols), ch = rect.h / static_cast<float>(rows);
  for (int y = 0; y < rows; ++y) {
    float dy = (static_cast<float>(y) + 0.5f) * ch - rect.h * 0.5f;
    int runStart = -1;
    for (int x = 0; x <= cols; ++x) {
      bool in = false;
      if (x < cols) {
        float dx = (static_cast<float>(x) + 0.5f) * cw - rect.w * 0.5f;
        float angle = std::atan2(dx, -dy);  // 0 at the top, growing clockwise on screen
        if (angle < 0) angle += 2 * std::numbers::pi_v<float>;
        in = angle <= limit;
      }
      if (in && runStart < 0) runStart = x;
      if (!in && runStart >= 0) {
        float u = static_cast<float>(runStart) / static_cast<float>(cols);
        float w = static_cast<float>(x - runStart) / static_cast<float>(cols);
        float v = static_cast<float>(y) / static_cast<float>(rows);
        DrawPart(r, img, {rect.x + u * rect.w, rect.y + v * rect.h, w * rect.w, ch},
                 {u, v, w, 1.0f / static_cast<float>(rows)}, turn);
        runStart = -1;
      }
    }
  }
}

void DrawFill(Renderer& r, const FillImage& img, const PixelRect& rect) {
  float a = std::clamp(img.fillAmount, 0.0f, 1.0f);
  if (a <= 0) return;
  Turn turn;
  turn.degrees = img.Object().Rotation();
  auto ui = img.Object().Get<UiRect>();
  Vec2 pivot = ui ? ui->pivot : Vec2{0.5f, 0.5f};
  turn.pivot = {rect.x + pivot.x * rect.w, rect.y + pivot.y * rect.h};
  switch (img.fillMethod) {
    case FillMethod::HORIZONTAL:  // from the left
      DrawPart(r, img, {rect.x, rect.y, rect.w * a, rect.h}, {0, 0, a, 1}, turn);
      break;
    case FillMethod::VERTICAL:  // from the bottom
      DrawPart(r, img, {rect.x, rect.y + rect.h * (1 - a), rect.w, rect.h * a}, {0, 1 - a, 1, a}, turn);
      break;
    case FillMethod::RADIAL:
      if (a >= 1)
        DrawPart(r, img, rect, {}, turn);
      else
        DrawRadial(r, img, rect, a, turn);
      break;
  }
}

// The label's size by the fit rule (TextFit) from its written size times `factor`, the player's
// text size (canvas labels only: a speech bubble grows whole by itself). Never smaller than the
// rule makes it at the written size, so a larger text size never shrinks a label. Measured again
// only when what it fits changed.
float FittedSize(Renderer& r, TextLabel& t, float pixelSize, float w, float h, float factor = 1) {
  TextLabel::Fitted& f = t.fitted;
  if (f.text != t.text || f.pixelSize != pixelSize || f.w != w || f.h != h || f.wrap != t.wrap || f.factor != factor) {
    // World text that does not wrap has no width to keep to: only its height is bounded.
    float boxW = (!t.wrap && !UiLayout::CanvasOf(t.Object())) ? 1e9f : w;
    TextFit fit = FitText(r, t.text, pixelSize * factor, boxW, h, t.wrap);
    if (factor > 1 && (!fit.fits || fit.pixelSize < pixelSize)) {
      TextFit written = FitText(r, t.text, pixelSize, boxW, h, t.wrap);
      if (!fit.fits || fit.pixelSize < written.pixelSize) fit = written;
    }
    f = {t.text, pixelSize, w, h, t.wrap, fit.pixelSize, factor, fit.fits};
  }
  if (!f.fits) TextScale::OverflowingForDrawing().push_back(t.Object().Path());
  return f.size;
}

void DrawWorldText(World& world, Renderer& r) {
  auto cam = Camera::Main();
  if (!cam) return;
  std::vector<TextLabel*> labels;
  for (auto& t : world.FindAll<TextLabel>())
    if (t->IsEnabled() && !t->text.empty() && !UiLayout::CanvasOf(t->Object())) labels.push_back(t.Get());
  std::stable_sort(labels.begin(), labels.end(),
                   [](TextLabel* a, TextLabel* b) { return a->sortingOrder < b->sortingOrder; });
  float ppu = cam->PixelsPerUnit();
  // World text belongs to the view: like the sprites, it stays out of the letter-box bars.
  ScreenRect v = cam->Viewport();
  PixelRect clip{v.x, v.y, v.w, v.h};
  r.SetClip(&clip);
  for (TextLabel* t : labels) {
    Vec2 at = cam->WorldToScreen(t->Object().Position().XY());
    TextDraw d;
    d.text = t->text;
    d.pixelSize = t->fontSize * ppu;
    d.color = t->color;
    d.align = Align(t->alignment);
    d.wrap = t->wrap;
    float w = t->worldWidth * ppu;
    d.pixelSize = FittedSize(r, *t, d.pixelSize, w, t->worldHeight * ppu);
    Vec2 size = r.MeasureText(t->text, d.pixelSize, t->wrap ? w : 0);
    if (!t->wrap) w = std::max(w, size.x);
    d.box = {at.x - w * 0.5f, at.y - size.y * 0.5f, w, size.y};
    r.DrawText(d);
  }
  r.SetClip(nullptr);
}

}  // namespace

void DrawUi(World& world, Renderer& r) {
  TextScale::OverflowingForDrawing().clear();
  DrawWorldText(world, r);
  for (Canvas* canvas : UiLayout::CanvasesInDrawOrder(world)) {
    float scale = UiLayout::ScaleOf(*canvas);
    for (SceneObject* o : UiLayout::Elements(*canvas)) {
      auto rect = UiLayout::RectOf(*o);
      if (!rect) continue;
      if (auto img = o->Get<FillImage>(); img && img->IsEnabled()) DrawFill(r, *img, *rect);
      if (auto t = o->Get<TextLabel>(); t && t->IsEnabled() && !t->text.empty()) {
        TextDraw d;
        d.text = t->text;
        d.box = *rect;
        d.pixelSize = FittedSize(r, *t, t->fontSize * scale, rect->w, rect->h, TextScale::Get());
        d.color = t->color;
        d.align = Align(t->alignment);
        d.wrap = t->wrap;
        r.DrawText(d);
      }
    }
  }
  UiFocus::Draw(r);
  PadGlyphs::Draw(r);
}

}  // namespace dw
