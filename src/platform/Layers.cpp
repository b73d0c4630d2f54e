/*
 * Keeps one list in which a layer's position is its index. Names are only appended, so an index
 * stays valid until ResetStatics.
 */
#include "platform/Layers.h"

namespace dw {

std::vector<std::string>& Layers::Names() {
  static std::vector<std::string> names{"Default"};
  return names;
}

int Layers::Find(std::string_view name) {
  auto& names = Names();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

int Layers::Index(std::string_view name) {
  int i = Find(name);
  if (i >= 0) return i;
  auto& names = Names();
  // The last index is 31, so each one fits a bit of the uint32_t that Mask builds.
  if (names.size() >= 32) return -1;
  names.emplace_back(name);
  return static_cast<int>(names.size() - 1);
}

const std::string& Layers::Name(int index) {
  static const std::string none;
  auto& names = Names();
  return index >= 0 && static_cast<size_t>(index) < names.size() ? names[static_cast<size_t>(index)] : none;
}

// Goes through Index, so unknown names are registered on the way. With only "Default" known,
// Mask({"A", "Default"}) sets bits 1 and 0 and gives 3.
uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
  uint32_t m = 0;
  for (auto n : names) {
    int i = Index(n);
    if (i >= 0) m |= 1u << i;
  }
  return m;
}

void Layers::ResetStatics() { Names() = {"Default"}; }

}  // namespace dw
