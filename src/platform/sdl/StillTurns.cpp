#include "platform/sdl/StillTurns.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/sdl/BlendFill.h"
#include "platform/sdl/Placement.h"

namespace dw {

namespace {

// Turning resamples the picture: its pixels land up to a pixel or two from where the box says.
constexpr float kTurnSlack = 3;

bool Touch(const DamageRect& a, const DamageRect& b) { return !Intersect(a, b).Empty(); }

bool Contains(const DamageRect& outer, const DamageRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Whether a command paints every pixel of r opaquely.
bool SolidOver(const DrawCommand& c, const DamageRect& r, PictureStore& pictures) {
  if (c.clip && !Contains(*c.clip, r)) return false;
  if (c.kind == DrawCommand::Kind::CLEAR) return true;
  if (c.kind == DrawCommand::Kind::FILL) {
    SDL_Rect f = FillPixels({c.rect.x, c.rect.y, c.rect.w, c.rect.h});
    return U8(c.color.a) == 255 && Contains({f.x, f.y, f.w, f.h}, r);
  }
  if (c.kind != DrawCommand::Kind::PICTURE) return false;
  const PictureDraw& d = c.picture;
  if (d.rotationDeg != 0 || U8(d.tint.a) != 255 || d.source.w <= 0 || d.source.h <= 0) return false;
  Texture* t = pictures.Held(d.picture, FullSide(d.dest.w, d.source.w), FullSide(d.dest.h, d.source.h));
  if (!t) return false;
  Placement at = Place(d, t->w, t->h);
  DamageRect dst{static_cast<int>(at.dst.x), static_cast<int>(at.dst.y), static_cast<int>(at.dst.w),
                 static_cast<int>(at.dst.h)};
  if (t->traits.flat) {
    if ((t->traits.cells[PictureTraits::kInside] >> 24) != 0xFF) return false;
    bool border = FlatBorderShown(t->traits, d, at.dst);
    return Contains(border ? DamageRect{dst.x + 1, dst.y + 1, dst.w - 2, dst.h - 2} : dst, r);
  }
  // Copied pixel for pixel (the whole picture, unstretched): its own pixels say.
  if (at.src.x != 0 || at.src.y != 0 || at.src.w != t->w || at.src.h != t->h || dst.w != t->w || dst.h != t->h)
    return false;
  if (!Contains(dst, r)) return false;
  int x0 = r.x - dst.x, x1 = x0 + r.w, y0 = r.y - dst.y, y1 = y0 + r.h;
  if (d.flipX) std::tie(x0, x1) = std::pair(t->w - x1, t->w - x0);
  if (d.flipY) std::tie(y0, y1) = std::pair(t->h - y1, t->h - y0);
  return t->traits.SolidOver(t->w, t->h, x0, y0, x1, y1);
}

}  // namespace

DamageRect TurnedInk(const PictureDraw& d, const Texture& t) {
  const int* ink = t.traits.ink;
  if (ink[2] <= ink[0] || ink[3] <= ink[1]) return {};
  Placement at = Place(d, t.w, t.h);
  // Only a whole picture copied at its own size maps its pixels one to one before it is turned.
  if (at.src.x != 0 || at.src.y != 0 || at.src.w != t.w || at.src.h != t.h || at.dst.w != static_cast<float>(t.w) ||
      at.dst.h != static_cast<float>(t.h))
    return {};
  float x0 = static_cast<float>(d.flipX ? t.w - ink[2] : ink[0]),
        x1 = static_cast<float>(d.flipX ? t.w - ink[0] : ink[2]);
  float y0 = static_cast<float>(d.flipY ? t.h - ink[3] : ink[1]),
        y1 = static_cast<float>(d.flipY ? t.h - ink[1] : ink[3]);
  const float cx = d.pivot.x * at.dst.w, cy = d.pivot.y * at.dst.h;
  const float rad = d.rotationDeg * 3.14159265358979f / 180.0f;
  const float c = std::cos(rad), s = std::sin(rad);
  float lx = 1e9f, ly = 1e9f, hx = -1e9f, hy = -1e9f;
  // Either way round: the box holds the turn whichever sense SDL takes.
  for (float sense : {1.0f, -1.0f})
    for (float px : {x0, x1})
      for (float py : {y0, y1}) {
        float rx = (px - cx) * c - (py - cy) * s * sense, ry = (px - cx) * s * sense + (py - cy) * c;
        lx = std::min(lx, rx);
        hx = std::max(hx, rx);
        ly = std::min(ly, ry);
        hy = std::max(hy, ry);
      }
  const float ox = at.dst.x + cx, oy = at.dst.y + cy;
  return Around({ox + lx, oy + ly, hx - lx, hy - ly}, kTurnSlack);
}

StillTurns::Plan StillTurns::Find(const std::vector<DrawCommand>& commands, int w, int h,
                                  PictureStore& pictures) const {
  Plan plan;
  std::unordered_map<uint64_t, size_t> before;  // hash -> where in the last frame; twins are not told apart
  for (size_t i = 0; i < last_.size(); ++i)
    if (!before.emplace(last_[i].hash, i).second) before[last_[i].hash] = last_.size();
  std::vector<uint64_t> hashes;
  hashes.reserve(commands.size());
  for (auto& c : commands) hashes.push_back(HashOf(c));
  auto was = [&](uint64_t hash) {
    auto it = before.find(hash);
    return it != before.end() && it->second < last_.size() ? it->second : last_.size();
  };
  const DamageRect screen{0, 0, w, h};
  for (size_t i = 0; i < commands.size(); ++i) {
    const DrawCommand& c = commands[i];
    if (c.kind != DrawCommand::Kind::PICTURE || c.picture.rotationDeg == 0 || was(hashes[i]) == last_.size()) continue;
    const PictureDraw& d = c.picture;
    if (d.source.w <= 0 || d.source.h <= 0) continue;
    Texture* t = pictures.Held(d.picture, FullSide(d.dest.w, d.source.w), FullSide(d.dest.h, d.source.h));
    if (!t) continue;
    DamageRect ink = Intersect(TurnedInk(d, *t), screen);
    if (ink.Empty() || (c.clip && !Contains(*c.clip, ink))) continue;
    // The opaque picture under it there, through what else lies between unchanged.
    size_t face = commands.size();
    for (size_t j = i; j-- > 0;) {
      if (!Touch(commands[j].bounds, ink)) continue;
      if (was(hashes[j]) == last_.size()) break;
      if (SolidOver(commands[j], ink, pictures)) {
        face = j;
        break;
      }
    }
    if (face == commands.size()) continue;
    // From the face up, the same draws there in both frames, in the same order.
    std::vector<uint64_t> now, then;
    for (size_t j = face; j < commands.size(); ++j)
      if (Touch(commands[j].bounds, ink)) now.push_back(hashes[j]);
    for (size_t j = was(hashes[face]); j < last_.size(); ++j)
      if (Touch(last_[j].bounds, ink)) then.push_back(last_[j].hash);
    if (now != then) continue;
    if (plan.skip.empty()) plan.skip.assign(commands.size(), false);
    plan.skip[i] = true;
    plan.keep.push_back(ink);
  }
  return plan;
}

void StillTurns::Remember(const std::vector<DrawCommand>& commands) {
  last_.clear();
  for (auto& c : commands) last_.push_back({HashOf(c), c.bounds});
}

}  // namespace dw
