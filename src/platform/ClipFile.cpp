/*
 * Decodes Ogg Vorbis clips held in memory into 16-bit mono samples, or reads just their rate,
 * channels and length. Both entry points go through Open, which feeds the bytes to libvorbisfile
 * by callbacks and refuses what falls outside the limits before any sample memory is set aside.
 * The bytes are not copied, so they must stay in place until the call returns. A refusal comes
 * back as false with the reason in `why`.
 */
#include "platform/ClipFile.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace dw {
namespace {

constexpr int kMinRate = 4000, kMaxRate = 192000, kMaxChannels = 8;

// The clip's bytes as a seekable stream for libvorbisfile (which then reads the last page for the
// length without decoding).
struct Memory {
  const uint8_t* bytes;
  size_t size;
  size_t at = 0;
};

size_t Read(void* out, size_t size, size_t count, void* source) {
  auto& m = *static_cast<Memory*>(source);
  if (size == 0) return 0;
  // Hands out whole items, as fread does. The position stays at or below the size, so the
  // subtraction cannot wrap, and 0 tells the library that the data has ended.
  size_t n = std::min(count, (m.size - m.at) / size);
  if (n == 0) return 0;
  std::memcpy(out, m.bytes + m.at, n * size);
  m.at += n * size;
  return n;
}
int Seek(void* source, ogg_int64_t offset, int whence) {
  auto& m = *static_cast<Memory*>(source);
  ogg_int64_t base = whence == SEEK_SET   ? 0
                     : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m.at)
                                          : static_cast<ogg_int64_t>(m.size);
  ogg_int64_t to = base + offset;
  // The position just past the last byte is allowed, since the library seeks to the end to find
  // the length. A refused seek leaves the position as it was.
  if (to < 0 || to > static_cast<ogg_int64_t>(m.size)) return -1;
  m.at = static_cast<size_t>(to);
  return 0;
}
long Tell(void* source) { return static_cast<long>(static_cast<Memory*>(source)->at); }

// The library keeps a pointer to `memory`, so a Decoder must not be copied or moved once opened.
struct Decoder {
  Memory memory;
  OggVorbis_File file{};
  bool open = false;
  ~Decoder() {
    // A failed open has already been cleaned up by the library, so this is for files that did
    // open.
    if (open) ov_clear(&file);
  }
};

std::string Reason(int error) {
  switch (error) {
    case OV_ENOTVORBIS:
    case OV_EREAD: return "not an Ogg Vorbis file";
    case OV_EVERSION: return "a Vorbis version this game cannot read";
    default: return "a broken Ogg Vorbis stream (error " + std::to_string(error) + ")";
  }
}

bool Open(const uint8_t* bytes, size_t size, Decoder& d, ClipHeader& header, std::string& why) {
  if (size > kMaxClipFileBytes) {
    why = "is larger than " + std::to_string(kMaxClipFileBytes) + " bytes";
    return false;
  }
  d.memory = {bytes, size};
  // No close callback: the bytes belong to the caller.
  ov_callbacks io{Read, Seek, nullptr, Tell};
  int error = ov_open_callbacks(&d.memory, &d.file, nullptr, 0, io);
  if (error != 0) {
    why = Reason(error);
    return false;
  }
  // Set before the checks below, so each refusal from here on still frees the library's state.
  d.open = true;
  // Chained streams may each have their own rate and channels; with a single one, the header read
  // below holds for the whole clip.
  if (ov_streams(&d.file) != 1) {
    why = "holds " + std::to_string(ov_streams(&d.file)) + " chained streams; a clip is one";
    return false;
  }
  const vorbis_info* info = ov_info(&d.file, 0);
  header.rate = info ? static_cast<int>(info->rate) : 0;
  header.channels = info ? info->channels : 0;
  if (header.rate < kMinRate || header.rate > kMaxRate || header.channels < 1 || header.channels > kMaxChannels) {
    why = "a sound at " + std::to_string(header.rate) + " Hz with " + std::to_string(header.channels) +
          " channel(s) is not played";
    return false;
  }
  // Counts samples per channel, and is negative on an error.
  ogg_int64_t total = ov_pcm_total(&d.file, 0);
  if (total <= 0) {
    why = "no samples (or no last page to tell its length)";
    return false;
  }
  header.samples = static_cast<size_t>(total);
  return true;
}

// Decoded values can pass 1 in loud places, so they are clamped before scaling; 1 becomes 32767,
// -1 becomes -32767 and 0.5 becomes 16384.
int16_t ToSample(float v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }

}  // namespace

bool ReadClipHeader(const uint8_t* bytes, size_t size, ClipHeader& header, std::string& why) {
  Decoder d;
  return Open(bytes, size, d, header, why);
}

bool DecodeClip(const uint8_t* bytes, size_t size, size_t maxSamples, DecodedClip& out, std::string& why) {
  Decoder d;
  ClipHeader header;
  if (!Open(bytes, size, d, header, why)) return false;
  // Compared before the buffer is allocated, so the length a file declares cannot demand more than
  // maxSamples.
  if (header.samples > maxSamples) {
    why = "decodes to " + std::to_string(header.samples) + " samples, more than the " + std::to_string(maxSamples) +
          " allowed";
    return false;
  }
  out.rate = header.rate;
  out.samples.assign(header.samples, 0);
  size_t got = 0;
  int holes = 0;
  while (got < header.samples) {
    float** pcm = nullptr;
    int link = 0;
    // Asks for up to 4096 samples a channel, but may return fewer, so the loop goes by what came
    // back.
    long n = ov_read_float(&d.file, &pcm, static_cast<int>(std::min<size_t>(header.samples - got, 4096)), &link);
    // The first 63 gaps are skipped; the 64th falls through to the break below, as OV_HOLE is
    // negative.
    if (n == OV_HOLE && ++holes < 64) continue;  // a gap in the pages: decoding goes on after it
    // Zero is the end and a negative value an error; the samples decoded so far are kept in both
    // cases.
    if (n <= 0) break;
    // More channels are mixed down to one, as the mixer plays them.
    size_t count = std::min(static_cast<size_t>(n), header.samples - got);
    for (size_t k = 0; k < count; ++k) {
      float sum = 0;
      // Dividing the sum by the channel count gives the mean: 0.4 and 0.8 become 0.6.
      for (int c = 0; c < header.channels; ++c) sum += pcm[c][k];
      out.samples[got + k] = ToSample(sum / static_cast<float>(header.channels));
    }
    got += count;
  }
  // Cuts off the zeros left over when decoding stopped before the declared length.
  out.samples.resize(got);
  if (got == 0) {
    why = "no samples";
    return false;
  }
  return true;
}

}  // namespace dw
