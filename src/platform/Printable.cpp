/*
 * Makes text fit for a line of output: control bytes become \xNN escapes, long text is cut and
 * marked, and Complain writes the result to stderr.
 */
#include "platform/Printable.h"

#include <cstdio>

namespace dw {

std::string Printable(std::string_view text, size_t maxBytes) {
  const bool cut = text.size() > maxBytes;
  if (cut) text = text.substr(0, maxBytes);
  std::string out;
  out.reserve(text.size() + (cut ? 3 : 0));
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", u);
      out += hex;
    } else {
      out += c;
    }
  }
  // The cap counts input bytes, so escapes and dots can exceed it.
  if (cut) out += "...";
  return out;
}

void Complain(std::string_view message) {
  std::string line = "dogweek: " + Printable(message) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace dw
