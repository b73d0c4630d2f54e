#include "platform/sdl/WavFile.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/FileRead.h"

namespace dw {
namespace {

uint32_t U32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

Samples Made(std::vector<int16_t> out, std::string& why) {
  if (out.empty()) {
    why = "no samples";
    return nullptr;
  }
  return std::make_shared<const std::vector<int16_t>>(std::move(out));
}

// The samples of a plain PCM file already in the mixer's format, or false when the file is
// anything else (which SDL then reads, converting or refusing it).
bool ReadOwnFormat(const uint8_t* bytes, size_t size, std::vector<int16_t>& out) {
  if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) return false;
  bool fmtOk = false;
  for (size_t at = 12; size - at >= 8;) {
    const uint8_t* chunk = bytes + at;
    size_t length = U32(chunk + 4);
    size_t body = at + 8;
    if (length > size - body) return false;  // a chunk running past the end: SDL decides
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (length < 16) return false;
      const uint8_t* f = bytes + body;
      fmtOk = U16(f) == 1 && U16(f + 2) == 1 && U32(f + 4) == Mixer::kRate && U16(f + 12) == 2 && U16(f + 14) == 16;
      if (!fmtOk) return false;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!fmtOk) return false;
      out.resize(length / sizeof(int16_t));
      if constexpr (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
        std::memcpy(out.data(), bytes + body, out.size() * sizeof(int16_t));
      } else {
        for (size_t k = 0; k < out.size(); ++k) out[k] = static_cast<int16_t>(U16(bytes + body + 2 * k));
      }
      return true;
    }
    at = body + length + (length & 1);  // chunks are padded to an even length
    if (at > size) return false;
  }
  return false;
}

// Anything else SDL can read, converted once rather than in every mix.
Samples ReadOtherFormat(const uint8_t* bytes, size_t size, std::string& why) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  SDL_AudioSpec wav{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &wav, &data, &length)) {
    why = SDL_GetError();
    return nullptr;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, 1, Mixer::kRate) < 0) {
    why = SDL_GetError();
    SDL_FreeWAV(data);
    return nullptr;
  }
  std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(buffer.data(), data, length);
  SDL_FreeWAV(data);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    why = SDL_GetError();
    return nullptr;
  }
  size_t bytesOut = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
  std::vector<int16_t> out(bytesOut / sizeof(int16_t));
  std::memcpy(out.data(), buffer.data(), out.size() * sizeof(int16_t));
  return Made(std::move(out), why);
}

}  // namespace

Samples DecodeWav(const uint8_t* bytes, size_t size, std::string& why) {
  std::vector<int16_t> out;
  if (ReadOwnFormat(bytes, size, out)) return Made(std::move(out), why);
  return ReadOtherFormat(bytes, size, why);
}

Samples ReadWav(const std::string& path, std::string& why) {
  FileReadResult file = ReadBoundedFile(path, kMaxWavBytes);
  if (!file) {
    why = file.why;
    return nullptr;
  }
  return DecodeWav(file.bytes.data(), file.bytes.size(), why);
}

}  // namespace dw
