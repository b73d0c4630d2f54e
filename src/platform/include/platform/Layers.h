// Named layers (up to 32). Colliders sit on a layer; ray queries and taps filter by layer masks.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

class Layers {
 public:
  static constexpr int kDefault = 0;
  // Index of a layer by name; new names get the next free index. -1 when all 32 are taken.
  static int Index(std::string_view name);
  // Index of a known layer, -1 when the name was never used.
  static int Find(std::string_view name);
  static const std::string& Name(int index);
  static uint32_t Mask(std::initializer_list<std::string_view> names);
  static void ResetStatics();

 private:
  static std::vector<std::string>& Names();
};

}  // namespace dw
