/*
 * Binds the field names used in scene files to the members they fill; renaming a string breaks
 * scenes using it.
 */
#include "platform/Sprite.h"

#include "platform/TypeBuilder.h"

namespace dw {

void Sprite::Describe(TypeBuilder<Sprite>& t) {
  t.Field("sprite", &Sprite::sprite)
      .Field("sortingOrder", &Sprite::sortingOrder)
      .Field("color", &Sprite::color)
      .Field("flipX", &Sprite::flipX)
      .Field("flipY", &Sprite::flipY)
      .Field("size", &Sprite::size)
      .Field("pivot", &Sprite::pivot);
}

}  // namespace dw
