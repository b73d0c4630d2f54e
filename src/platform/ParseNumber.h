// Number parsing for outside text (command lines, input scripts): the whole string must be the
// number, in plain decimal, finite and in range. Floats go through strtof because the browser
// build's C++ library has no floating-point from_chars; the game never changes the C locale, so
// the decimal point is always '.'.
#pragma once
#include <string_view>

namespace dw {

bool ParseFloat(std::string_view s, float& out);

}  // namespace dw
