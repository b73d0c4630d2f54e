// ITEM_TYPE: the kinds of carryable item. The values 0..18 are dense because they index the
// thought-bubble pictures, the grab and drop sounds and the characters' item tables; NONE is 500.
#pragma once
#include <utility>

#include "platform/Enum.h"

namespace dw {

enum class ITEM_TYPE : int {
  DOG_TOY = 0,
  SWEATER = 1,
  KEYS = 2,
  SHOES = 3,
  FLOWERS1 = 4,
  GRANT_TOY = 5,
  CLOTHES = 6,
  KNIFE = 7,
  KITCHEN_ITEM = 8,
  MAGAZINE = 9,
  VASE = 10,
  TOILET_PAPER = 11,
  WHISTLE = 12,
  FLOWERS2 = 13,
  FLOWERS3 = 14,
  SWEATER_GRANT = 15,
  UMBRELLA = 16,
  MAGAZINE_GRANT = 17,
  NECKLACE = 18,
  NONE = 500,
};

template <>
struct EnumNames<ITEM_TYPE> {
  static constexpr std::pair<ITEM_TYPE, const char*> entries[] = {
      {ITEM_TYPE::DOG_TOY, "DOG_TOY"},
      {ITEM_TYPE::SWEATER, "SWEATER"},
      {ITEM_TYPE::KEYS, "KEYS"},
      {ITEM_TYPE::SHOES, "SHOES"},
      {ITEM_TYPE::FLOWERS1, "FLOWERS1"},
      {ITEM_TYPE::GRANT_TOY, "GRANT_TOY"},
      {ITEM_TYPE::CLOTHES, "CLOTHES"},
      {ITEM_TYPE::KNIFE, "KNIFE"},
      {ITEM_TYPE::KITCHEN_ITEM, "KITCHEN_ITEM"},
      {ITEM_TYPE::MAGAZINE, "MAGAZINE"},
      {ITEM_TYPE::VASE, "VASE"},
      {ITEM_TYPE::TOILET_PAPER, "TOILET_PAPER"},
      {ITEM_TYPE::WHISTLE, "WHISTLE"},
      {ITEM_TYPE::FLOWERS2, "FLOWERS2"},
      {ITEM_TYPE::FLOWERS3, "FLOWERS3"},
      {ITEM_TYPE::SWEATER_GRANT, "SWEATER_GRANT"},
      {ITEM_TYPE::UMBRELLA, "UMBRELLA"},
      {ITEM_TYPE::MAGAZINE_GRANT, "MAGAZINE_GRANT"},
      {ITEM_TYPE::NECKLACE, "NECKLACE"},
      {ITEM_TYPE::NONE, "NONE"},
  };
};

}  // namespace dw
