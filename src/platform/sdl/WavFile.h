// Reads a sound clip file into the mixer's format (16-bit mono samples at Mixer::kRate).
//
// The game's own clips are made in that format, so for them the file is read in one go and its
// samples are taken as they stand; any other WAV is converted once, here, by SDL. A clip is
// outside input: only a regular file up to kMaxWavBytes is read, and every chunk is checked
// against the bytes actually there.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sdl/Mixer.h"

namespace dw {

constexpr size_t kMaxWavBytes = 16 * 1024 * 1024;  // six minutes in the game's own format

// The clip's samples, or nullptr with `why` saying what is wrong with the file.
Samples ReadWav(const std::string& path, std::string& why);
// The same for a file already in memory.
Samples DecodeWav(const uint8_t* bytes, size_t size, std::string& why);

}  // namespace dw
