#include "platform/sdl/WavFile.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/FileRead.h"

namespace dw {
namespace {

constexpr int kMinRate = 4000, kMaxRate = 192000, kMaxChannels = 8;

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

// Where the samples of a plain PCM file in the mixer's format lie, or false when the file is
// anything else (which SDL then reads, converting or refusing it).
bool FindOwnFormat(const uint8_t* bytes, size_t size, size_t& offset, size_t& length) {
  if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) return false;
  bool fmtOk = false;
  for (size_t at = 12; size - at >= 8;) {
    const uint8_t* chunk = bytes + at;
    size_t chunkLength = U32(chunk + 4);
    size_t body = at + 8;
    if (chunkLength > size - body) return false;  // running past the end: ChunksFit refuses it
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (chunkLength < 16) return false;
      const uint8_t* f = bytes + body;
      fmtOk = U16(f) == 1 && U16(f + 2) == 1 && U32(f + 4) == Mixer::kRate && U16(f + 12) == 2 && U16(f + 14) == 16;
      if (!fmtOk) return false;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!fmtOk) return false;
      offset = body;
      length = chunkLength / sizeof(int16_t);
      return true;
    }
    at = body + chunkLength + (chunkLength & 1);  // chunks are padded to an even length
    if (at > size) return false;
  }
  return false;
}

// The samples at `offset` moved to the front of `out` (which holds the whole file), in the
// machine's byte order.
void KeepSamples(std::vector<int16_t>& out, size_t offset, size_t length) {
  auto* bytes = reinterpret_cast<uint8_t*>(out.data());
  if constexpr (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
    std::memmove(bytes, bytes + offset, length * sizeof(int16_t));
  } else {
    for (size_t k = 0; k < length; ++k) out[k] = static_cast<int16_t>(U16(bytes + offset + 2 * k));
  }
  out.resize(length);
}

// SDL sizes its buffers from the lengths the file claims, so every chunk is checked against the
// bytes really there before SDL sees the file.
bool ChunksFit(const uint8_t* bytes, size_t size, std::string& why) {
  if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
    why = "not a WAV file";
    return false;
  }
  for (size_t at = 12; at < size;) {
    if (size - at < 8) break;  // trailing bytes too short to be a chunk are ignored, as SDL does
    size_t length = U32(bytes + at + 4);
    if (length > size - at - 8) {
      why = "chunk '" + std::string(reinterpret_cast<const char*>(bytes + at), 4) + "' at byte " + std::to_string(at) +
            " runs past the end of the file";
      return false;
    }
    at += 8 + length + (length & 1);
  }
  return true;
}

// Anything else SDL can read, converted once rather than in every mix.
Samples ReadOtherFormat(const uint8_t* bytes, size_t size, std::string& why) {
  if (!ChunksFit(bytes, size, why)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  SDL_AudioSpec wav{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &wav, &data, &length)) {
    why = SDL_GetError();
    return nullptr;
  }
  // A rate or channel count far from any real sound would make the conversion's output huge.
  if (wav.freq < kMinRate || wav.freq > kMaxRate || wav.channels < 1 || wav.channels > kMaxChannels) {
    why = "a sound at " + std::to_string(wav.freq) + " Hz with " + std::to_string(wav.channels) +
          " channel(s) is not played";
    SDL_FreeWAV(data);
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

namespace {

// `file` holds the file's `size` bytes; for the game's own format its samples are kept in place.
Samples Decode(std::vector<int16_t> file, size_t size, std::string& why) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(file.data());
  size_t offset = 0, length = 0;
  if (!FindOwnFormat(bytes, size, offset, length)) return ReadOtherFormat(bytes, size, why);
  KeepSamples(file, offset, length);
  return Made(std::move(file), why);
}

}  // namespace

Samples DecodeWav(const uint8_t* bytes, size_t size, std::string& why) {
  if (size > kMaxWavBytes) {
    why = "is larger than " + std::to_string(kMaxWavBytes) + " bytes";
    return nullptr;
  }
  std::vector<int16_t> file((size + 1) / sizeof(int16_t));
  if (size > 0) std::memcpy(file.data(), bytes, size);
  return Decode(std::move(file), size, why);
}

Samples ReadWav(const std::string& path, std::string& why) {
  // Read straight into the samples' own storage: the game's clips then need no second buffer.
  std::vector<int16_t> file;
  size_t size = 0;
  FileReadResult read = ReadBoundedFileInto(path, kMaxWavBytes, [&](size_t bytes) {
    size = bytes;
    file.resize((bytes + 1) / sizeof(int16_t));
    return reinterpret_cast<uint8_t*>(file.data());
  });
  if (!read) {
    why = read.why;
    return nullptr;
  }
  return Decode(std::move(file), size, why);
}

}  // namespace dw
