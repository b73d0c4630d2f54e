// OpArg: the one argument a scene file may give an operation it binds (a button's click, a
// toggle's change): none, or a bool, whole number, number or string.
#pragma once
#include <string>
#include <variant>

namespace dw {

using OpArg = std::variant<std::monostate, bool, int, float, std::string>;

}  // namespace dw
