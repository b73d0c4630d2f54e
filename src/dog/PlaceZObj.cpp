/*
 * Sets sorting order and depth once at start, so later moves don't refresh the depth.
 */
#include "dog/PlaceZObj.h"

#include "platform/SceneObject.h"
#include "platform/Sprite.h"

namespace dw {

void PlaceZObj::Started() {
  if (auto s = Object().Get<Sprite>()) s->sortingOrder = 5;
  Vec3 p = Object().Position();
  Object().SetPosition({p.x, p.y, p.y});
}

}  // namespace dw
