// Clips as the game ships them: Ogg Vorbis, mono, at the clips' own rate. The same bytes for the
// same samples every time (the stream's serial number comes from the caller), so a regenerated
// clip only changes when its sound does.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sfx {

// Vorbis quality -0.1..1 (0.3 is about 40 kbit/s for the game's mono clips).
constexpr float kOggQuality = 0.3f;

std::string EncodeOgg(const std::vector<int16_t>& samples, int rate, uint32_t serial, float quality = kOggQuality);
// A stream serial number of its own for each clip name.
uint32_t SerialFor(const std::string& name);

}  // namespace sfx
