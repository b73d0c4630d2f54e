// Sprite: draws one SVG picture at its object's world position.
// Drawn only while its object is active in the hierarchy. Draw order: sortingOrder first, then
// depth (position z; lower y is nearer the viewer, so larger z is drawn first and lower z on top).
#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Math.h"
#include "platform/Renderer.h"

namespace dw {

class Sprite : public Behaviour {
 public:
  std::string sprite;  // file under assets/art, e.g. "dog-idle.svg"; empty draws nothing
  int sortingOrder = 0;
  Color color{};  // tint and alpha (multiplied with the picture)
  bool flipX = false;
  bool flipY = false;
  Vec2 size{1, 1};         // world units at scale 1 (object scale multiplies it)
  Vec2 pivot{0.5f, 0.5f};  // 0..1 of the picture, (0.5, 0) = bottom centre

  static void Describe(TypeBuilder<Sprite>& t);
};

class Camera;
class World;

// The sprites that draw this frame, back to front: sortingOrder ascending, then depth descending
// (further away first), then scene order. Inactive objects, disabled sprites and sprites without
// a picture are left out.
std::vector<Ref<Sprite>> SpritesInDrawOrder(World& world);
// Where the sprite lands in output pixels through `camera` (position, size and pivot scaled by
// its object, rotation, flips; a negative object scale flips too).
PictureDraw SpritePictureDraw(const Sprite& sprite, const Camera& camera);

}  // namespace dw
