// Names for enumerations, so scene files, probe lines and log lines use value names.
// Specialise EnumNames<E> next to the enumeration:
//
//   template <> struct dw::EnumNames<ITEM_TYPE> {
//     static constexpr std::pair<ITEM_TYPE, const char*> entries[] = {{ITEM_TYPE::KEYS, "KEYS"}, ...};
//   };
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace dw {

template <class E>
struct EnumNames;  // specialise with `static constexpr std::pair<E, const char*> entries[]`

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::entries; };

// The value's name; the number as text for a value without a name.
template <NamedEnum E>
std::string EnumName(E v) {
  for (auto& [value, name] : EnumNames<E>::entries)
    if (value == v) return name;
  return std::to_string(static_cast<long long>(v));
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view n) {
  for (auto& [value, name] : EnumNames<E>::entries)
    if (n == name) return value;
  return std::nullopt;
}

}  // namespace dw
