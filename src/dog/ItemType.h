// ITEM_TYPE: the kinds of carryable item. The values 0..18 are dense because they index the
// thought-bubble pictures, the grab and drop sounds and the characters' item tables; NONE is 500.
#pragma once
#include <utility>

#include "platform/Enum.h"

namespace dw {

DW_ENUM(ITEM_TYPE, int, DOG_TOY = 0, SWEATER = 1, KEYS = 2, SHOES = 3, FLOWERS1 = 4, GRANT_TOY = 5, CLOTHES = 6,
        KNIFE = 7, KITCHEN_ITEM = 8, MAGAZINE = 9, VASE = 10, TOILET_PAPER = 11, WHISTLE = 12, FLOWERS2 = 13,
        FLOWERS3 = 14, SWEATER_GRANT = 15, UMBRELLA = 16, MAGAZINE_GRANT = 17, NECKLACE = 18, NONE = 500);

}  // namespace dw
