// Feeds arbitrary text to the start pictures list's reader, as the picture cache folder may hold
// anything under the list's name. Beyond not crashing: a list it takes stays within its bounds,
// names only plain relative pictures, and reads back the same once written.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sdl/StartPictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string why;
  auto list = dw::StartPictures::Parse(text, why);
  if (!list) {
    if (why.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  if (list->pictures.size() > dw::StartPictures::kMaxPictures) __builtin_trap();
  for (const auto& p : list->pictures) {
    if (p.w < 1 || p.h < 1 || p.w > dw::StartPictures::kMaxSide || p.h > dw::StartPictures::kMaxSide) __builtin_trap();
    if (p.picture.empty() || p.picture.front() == '/' || p.picture.find("..") != std::string::npos) __builtin_trap();
  }
  const std::string written = list->Format();
  auto again = dw::StartPictures::Parse(written, why);
  if (!again || again->Format() != written) __builtin_trap();
  return 0;
}
