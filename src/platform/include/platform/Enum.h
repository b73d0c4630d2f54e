// Enumerations that carry their value names, so scene files, probe lines and log lines use the
// names. Write the values once, with the macro, and the names come with them:
//
//   DW_ENUM(ITEM_TYPE, int, DOG_TOY = 0, SWEATER = 1, NONE = 500);     // at namespace scope
//
//   class PickupObj : public Behaviour {
//    public:
//     DW_NESTED_ENUM(STATES, int, ON_GROUND = 0, TAPPED = 1);          // inside a class
//
// A value written without "= n" counts on from the previous one, as in any enumeration.
//
// The older form, a specialisation of EnumNames<E> next to the enumeration, still works:
//
//   template <> struct dw::EnumNames<ITEM_TYPE> {
//     static constexpr std::pair<ITEM_TYPE, const char*> entries[] = {{ITEM_TYPE::KEYS, "KEYS"}, ...};
//   };
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace dw {

template <class E>
struct EnumNames;  // specialise with `static constexpr std::pair<E, const char*> entries[]`

namespace enum_detail {

// "NAME = 5", as a value is written in the list, names NAME.
constexpr std::string_view NameOf(std::string_view written) {
  return written.substr(0, written.find_first_of(" =\t\n"));
}

// `(Value<E>)E::NAME = 5` is E::NAME: the assignment the list writes is swallowed, since the
// enumeration itself already holds the number.
template <class E>
struct Value {
  E v;
  constexpr Value(E x) : v(x) {}
  template <class I>
  constexpr Value& operator=(I) {
    return *this;
  }
};

template <class E>
using Entry = std::pair<E, std::string_view>;

template <class E>
concept HasEntryTable = requires(E e) {
  DwEnumEntries(e);
};  // found next to E by argument lookup

template <class E>
requires HasEntryTable<E>
inline constexpr auto kTable = DwEnumEntries(E{});

}  // namespace enum_detail

template <class E>
concept NamedEnum = std::is_enum_v<E> &&(requires { EnumNames<E>::entries; } || enum_detail::HasEntryTable<E>);

// Every (value, name) pair, in the order written.
template <NamedEnum E>
constexpr const auto& EnumEntries() {
  if constexpr (requires { EnumNames<E>::entries; })
    return EnumNames<E>::entries;
  else
    return enum_detail::kTable<E>;
}

// The value's name; the number as text for a value without a name.
template <NamedEnum E>
std::string EnumName(E v) {
  for (auto& [value, name] : EnumEntries<E>())
    if (value == v) return std::string(name);
  return std::to_string(static_cast<long long>(v));
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view n) {
  for (auto& [value, name] : EnumEntries<E>())
    if (n == name) return value;
  return std::nullopt;
}

}  // namespace dw

// ---- the macros -----------------------------------------------------------------------------
// A list of up to 256 values is walked by re-expanding one element at a time.
#define DW_ENUM_PARENS ()
#define DW_ENUM_EXPAND(...) DW_ENUM_EXPAND4(DW_ENUM_EXPAND4(DW_ENUM_EXPAND4(DW_ENUM_EXPAND4(__VA_ARGS__))))
#define DW_ENUM_EXPAND4(...) DW_ENUM_EXPAND3(DW_ENUM_EXPAND3(DW_ENUM_EXPAND3(DW_ENUM_EXPAND3(__VA_ARGS__))))
#define DW_ENUM_EXPAND3(...) DW_ENUM_EXPAND2(DW_ENUM_EXPAND2(DW_ENUM_EXPAND2(DW_ENUM_EXPAND2(__VA_ARGS__))))
#define DW_ENUM_EXPAND2(...) DW_ENUM_EXPAND1(DW_ENUM_EXPAND1(DW_ENUM_EXPAND1(DW_ENUM_EXPAND1(__VA_ARGS__))))
#define DW_ENUM_EXPAND1(...) __VA_ARGS__
#define DW_ENUM_FOR_EACH(E, ...) __VA_OPT__(DW_ENUM_EXPAND(DW_ENUM_EACH(E, __VA_ARGS__)))
#define DW_ENUM_EACH(E, first, ...) DW_ENUM_ENTRY(E, first) __VA_OPT__(DW_ENUM_AGAIN DW_ENUM_PARENS(E, __VA_ARGS__))
#define DW_ENUM_AGAIN() DW_ENUM_EACH
#define DW_ENUM_ENTRY(E, written) \
  ::dw::enum_detail::Entry<E>{((::dw::enum_detail::Value<E>)E::written).v, ::dw::enum_detail::NameOf(#written)},

#define DW_ENUM(E, Underlying, ...)          \
  enum class E : Underlying { __VA_ARGS__ }; \
  constexpr auto DwEnumEntries(E) { return std::array{DW_ENUM_FOR_EACH(E, __VA_ARGS__)}; }

#define DW_NESTED_ENUM(E, Underlying, ...)   \
  enum class E : Underlying { __VA_ARGS__ }; \
  friend constexpr auto DwEnumEntries(E) { return std::array{DW_ENUM_FOR_EACH(E, __VA_ARGS__)}; }
