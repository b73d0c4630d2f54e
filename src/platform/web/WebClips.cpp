// The page's clip reader: the browser decodes Ogg Vorbis itself where it can, but every clip's
// length is read here first (the page refuses a clip by the size it decodes to, as the desktop
// does), and where the browser has no Ogg Vorbis decoder (older Safari) the clip is decoded here
// with the desktop's own reader.
#include <emscripten.h>

#include <string>
#include <vector>

#include "platform/ClipFile.h"

namespace {

struct Last {
  dw::DecodedClip clip;
  std::string why;
  dw::ClipHeader header;
};
Last last;

}  // namespace

extern "C" {

// The samples the clip decodes to (per channel, mixed to one), or -1 with the reason in
// dw_web_clip_why().
EMSCRIPTEN_KEEPALIVE double dw_web_clip_length(const uint8_t* bytes, int size) {
  last.why.clear();
  if (size < 0 || !dw::ReadClipHeader(bytes, static_cast<size_t>(size), last.header, last.why)) return -1;
  return static_cast<double>(last.header.samples);
}

// Decodes the clip to mono 16-bit samples at dw_web_clip_rate(), dw_web_clip_count() of them, kept
// until the next call; nullptr with the reason in dw_web_clip_why().
EMSCRIPTEN_KEEPALIVE const int16_t* dw_web_clip_decode(const uint8_t* bytes, int size) {
  last.why.clear();
  last.clip = {};
  if (size < 0 || !dw::DecodeClip(bytes, static_cast<size_t>(size), dw::kMaxClipSamples, last.clip, last.why)) {
    last.clip = {};
    return nullptr;
  }
  return last.clip.samples.data();
}

EMSCRIPTEN_KEEPALIVE int dw_web_clip_rate() { return last.clip.rate; }
EMSCRIPTEN_KEEPALIVE int dw_web_clip_count() { return static_cast<int>(last.clip.samples.size()); }
EMSCRIPTEN_KEEPALIVE const char* dw_web_clip_why() { return last.why.c_str(); }

// Frees the last decoded clip's samples once the page has copied them.
EMSCRIPTEN_KEEPALIVE void dw_web_clip_done() { last.clip = {}; }

}  // extern "C"
