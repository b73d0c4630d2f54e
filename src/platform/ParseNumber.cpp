#include "platform/ParseNumber.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace dw {

bool ParseFloat(std::string_view s, float& out) {
  // strtof would also take leading blanks, a '+', hexadecimal and "inf"/"nan"; none is a number
  // here, and the text must be bounded before a copy is made of it.
  if (s.empty() || s.size() > 64) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E')) return false;
  std::string copy(s);  // strtof needs the terminator
  errno = 0;
  char* end = nullptr;
  float v = std::strtof(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(v)) return false;
  out = v;
  return true;
}

}  // namespace dw
