// Reads a sound clip: an Ogg Vorbis file, decoded to 16-bit mono samples. The desktop's mixer and
// the page (where the browser cannot decode Ogg Vorbis itself) use the same reader.
//
// A clip is outside input, and a small file can claim hours of sound: the length a clip decodes
// to is read from its last page before anything is decoded, and a clip longer than the caller
// allows is refused then. The decoder is Debian's libvorbisfile (Xiph's reference decoder, long
// fuzzed), built for the page from Debian's source package by scripts/web.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dw {

constexpr size_t kMaxClipFileBytes = 8 * 1024 * 1024;
// The longest clip decoded: six minutes at the game's rate.
constexpr size_t kMaxClipSamples = size_t{22050} * 360;

struct ClipHeader {
  int rate = 0;
  int channels = 0;
  size_t samples = 0;  // per channel: the length the clip decodes to, mixed down to one channel
};

// What the clip's header and last page say, or false with `why` saying what is wrong.
bool ReadClipHeader(const uint8_t* bytes, size_t size, ClipHeader& header, std::string& why);

struct DecodedClip {
  int rate = 0;
  std::vector<int16_t> samples;  // mono
};

// Decodes the clip, refusing it before decoding when it claims more than `maxSamples`. A clip
// whose pages end before the length it claims keeps what was decoded.
bool DecodeClip(const uint8_t* bytes, size_t size, size_t maxSamples, DecodedClip& out, std::string& why);

}  // namespace dw
