/*
 * Turns a key's text name into the game's key by searching a small table.
 */
#include "platform/Keys.h"

#include <utility>

namespace dw {

std::optional<Key> KeyNamed(const std::string& name) {
  static const std::pair<const char*, Key> kNames[] = {
      {"up", Key::UP},       {"down", Key::DOWN},   {"left", Key::LEFT},   {"right", Key::RIGHT},
      {"w", Key::WALK_UP},   {"s", Key::WALK_DOWN}, {"a", Key::WALK_LEFT}, {"d", Key::WALK_RIGHT},
      {"space", Key::PRESS}, {"enter", Key::PRESS}, {"tab", Key::NEXT},    {"shift-tab", Key::PREVIOUS},
      {"1", Key::TRICK_1},   {"2", Key::TRICK_2},   {"3", Key::TRICK_3},   {"4", Key::TRICK_4},
      {"5", Key::TRICK_5},
  };
  // The match is exact and case-sensitive: "Up" or an empty name finds nothing and gives an empty
  // optional, which callers must check.
  for (const auto& [n, k] : kNames)
    if (name == n) return k;
  return std::nullopt;
}

}  // namespace dw
