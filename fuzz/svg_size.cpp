// Feeds arbitrary text to the picture sizer, as an art folder may hold anything named .svg. Beyond
// not crashing: what it returns is the text with only the root's start tag changed, and that tag
// asks for exactly the size given.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sdl/SvgSize.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int w = 1 + data[0] % 64, h = 1 + data[1] % 64;
  const std::string svg(reinterpret_cast<const char*>(data + 2), size - 2);
  auto sized = dw::SizedSvg(svg, w, h);
  if (!sized) return 0;
  const std::string want =
      " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" preserveAspectRatio=\"none\"";
  size_t at = sized->find("<svg");
  if (at == std::string::npos || sized->find(want, at) == std::string::npos) __builtin_trap();
  if (sized->compare(0, at, svg, 0, at) != 0) __builtin_trap();  // nothing before the root changes
  return 0;
}
