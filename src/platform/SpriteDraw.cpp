// The world pass: the main camera's background inside its letter-boxed view, then every visible
// sprite back to front.
#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/World.h"

namespace dw {

namespace {

struct Entry {
  Ref<Sprite> sprite;
  int order;
  float depth;
  size_t seq;
};

void Collect(SceneObject& o, std::vector<Entry>& out) {
  if (!o.ActiveSelf()) return;  // nothing below an inactive object is active in the hierarchy
  for (auto& c : o.Components()) {
    auto* s = dynamic_cast<Sprite*>(c.get());
    if (s && s->IsEnabled() && s->IsPresent() && !s->sprite.empty())
      out.push_back({Ref<Sprite>(std::static_pointer_cast<Sprite>(c)), s->sortingOrder, o.Position().z, out.size()});
  }
  for (auto& ch : o.Children()) Collect(*ch, out);
}

}  // namespace

std::vector<Ref<Sprite>> SpritesInDrawOrder(World& world) {
  std::vector<Entry> entries;
  for (auto& r : world.PersistentObjects())
    if (r) Collect(*r, entries);
  for (auto& r : world.RootObjects())
    if (r) Collect(*r, entries);
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.seq < b.seq;
  });
  std::vector<Ref<Sprite>> out;
  out.reserve(entries.size());
  for (auto& e : entries) out.push_back(std::move(e.sprite));
  return out;
}

PictureDraw SpritePictureDraw(const Sprite& s, const Camera& cam) {
  const SceneObject& o = s.Object();
  Vec2 scale = o.Scale();
  float ppu = cam.PixelsPerUnit();
  Vec2 at = cam.WorldToScreen(o.Position().XY());
  PictureDraw d;
  d.picture = s.sprite;
  d.flipX = s.flipX != (scale.x < 0);
  d.flipY = s.flipY != (scale.y < 0);
  float w = std::fabs(s.size.x * scale.x) * ppu, h = std::fabs(s.size.y * scale.y) * ppu;
  // The sprite's pivot is y-up in the picture; the draw's is y-down in the rectangle. A flip
  // mirrors the picture about its pivot, so the pivot stays on the object's position.
  float px = d.flipX ? 1 - s.pivot.x : s.pivot.x;
  float py = d.flipY ? s.pivot.y : 1 - s.pivot.y;
  d.pivot = {px, py};
  d.dest = {at.x - px * w, at.y - py * h, w, h};
  d.rotationDeg = -o.Rotation();  // world rotation is counter-clockwise, the draw's clockwise
  d.tint = s.color;
  return d;
}

PixelRect Reach(const PictureDraw& d) {
  if (d.rotationDeg == 0) return d.dest;
  float cx = d.dest.x + d.pivot.x * d.dest.w, cy = d.dest.y + d.pivot.y * d.dest.h;
  float rx = std::max(d.pivot.x, 1 - d.pivot.x) * d.dest.w, ry = std::max(d.pivot.y, 1 - d.pivot.y) * d.dest.h;
  float rad = std::sqrt(rx * rx + ry * ry);
  return {cx - rad, cy - rad, 2 * rad, 2 * rad};
}

void DrawWorld(World& world, Renderer& r) {
  r.SetClip(nullptr);
  r.Clear({0, 0, 0, 1});  // the letter-box bars
  Ref<Camera> cam = Camera::Main();
  if (!cam) return;
  ScreenRect v = cam->Viewport();
  PixelRect view{v.x, v.y, v.w, v.h};
  r.FillRect(view, cam->background);
  if (cam->ground.a > 0) {
    float top = std::clamp(cam->WorldToScreen({0, cam->groundBelow}).y, v.y, v.y + v.h);
    r.FillRect({v.x, top, v.w, v.y + v.h - top}, cam->ground);
  }
  r.SetClip(&view);
  for (auto& s : SpritesInDrawOrder(world)) {
    PictureDraw d = SpritePictureDraw(*s, *cam);
    if (d.tint.a <= 0 || d.dest.w <= 0 || d.dest.h <= 0) continue;
    // Skip what cannot touch the view. What lies within a quarter of a view of it the camera may
    // bring in within a second of walking: worth making ready, and no more (all of it is memory;
    // a picture is read or rasterised ahead within a few frames).
    PixelRect reach = Reach(d);
    if (reach.x + reach.w < v.x || reach.x > v.x + v.w || reach.y + reach.h < v.y || reach.y > v.y + v.h) {
      const float mx = v.w / 4, my = v.h / 4;
      if (reach.x + reach.w >= v.x - mx && reach.x <= v.x + v.w + mx && reach.y + reach.h >= v.y - my &&
          reach.y <= v.y + v.h + my)
        r.Expect(d);
      continue;
    }
    r.DrawPicture(d);
  }
  r.SetClip(nullptr);
}

}  // namespace dw
