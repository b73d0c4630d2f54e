// WAV files as the game ships them: RIFF, PCM, mono, 16-bit. The reader takes any PCM WAV and
// reports what it found, so tests can check the shipped files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sfx {

std::string EncodeWav(const std::vector<int16_t>& samples, int rate);

struct WavInfo {
  std::string error;  // empty when the file is a readable PCM WAV
  int format = 0;     // 1 = PCM
  int channels = 0;
  int rate = 0;
  int bits = 0;
  std::vector<int16_t> samples;  // 16-bit files only
};
WavInfo DecodeWav(const std::string& bytes);

}  // namespace sfx
