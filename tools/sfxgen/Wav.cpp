/*
 * Writes samples as a mono 16-bit WAV and reads WAV bytes back into a WavInfo. Numbers are put
 * together byte by byte, low byte first, so the host's byte order doesn't matter.
 */
#include "Wav.h"

namespace sfx {
namespace {

void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>(v >> 8));
}
// Does no bounds check; callers make sure that `bytes` bytes exist at `at`.
uint32_t Get(const std::string& s, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<size_t>(i)]);
  return v;
}

}  // namespace

std::string EncodeWav(const std::vector<int16_t>& samples, int rate) {
  std::string s;
  uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  s += "RIFF";
  // Counts everything after this field: 100 samples make 200 data bytes and a value of 236.
  Put32(s, 36 + data);
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);
  Put16(s, 1);
  Put32(s, static_cast<uint32_t>(rate));
  Put32(s, static_cast<uint32_t>(rate * 2));
  Put16(s, 2);
  Put16(s, 16);
  s += "data";
  Put32(s, data);
  for (int16_t v : samples) Put16(s, static_cast<uint16_t>(v));
  return s;
}

WavInfo DecodeWav(const std::string& b) {
  WavInfo w;
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
    w.error = "not a RIFF WAVE file";
    return w;
  }
  bool haveFmt = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    std::string id = b.substr(at, 4);
    size_t size = Get(b, at + 4, 4);
    size_t body = at + 8;
    // The loop condition guarantees body <= b.size(), so the subtraction can't wrap.
    if (size > b.size() - body) {
      w.error = "chunk '" + id + "' runs past the end";
      return w;
    }
    if (id == "fmt " && size >= 16) {
      w.format = static_cast<int>(Get(b, body, 2));
      w.channels = static_cast<int>(Get(b, body + 2, 2));
      w.rate = static_cast<int>(Get(b, body + 4, 4));
      w.bits = static_cast<int>(Get(b, body + 14, 2));
      haveFmt = true;
    } else if (id == "data") {
      if (!haveFmt) {
        w.error = "data before fmt";
        return w;
      }
      if (w.bits == 16)
        for (size_t i = 0; i + 1 < size; i += 2) w.samples.push_back(static_cast<int16_t>(Get(b, body + i, 2)));
      // Samples may already be filled in when this error is set.
      if (w.format != 1) w.error = "not PCM";
      return w;
    }
    // Chunks are padded to even length: a 5-byte body at 20 puts the next chunk at 26.
    at = body + size + (size & 1);
  }
  w.error = haveFmt ? "no data chunk" : "no fmt chunk";
  return w;
}

}  // namespace sfx
