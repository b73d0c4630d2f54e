/*
 * Passes the engine's audio calls on to the page's DW object, which does the playing. The class
 * keeps no state of its own: even whether a channel is playing is asked of the page each time.
 * Volumes are limited to 0..1 before they cross over.
 */
#include "platform/web/WebAudio.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/Audio.h"

// clang-format off
EM_JS(void, dw_js_audio_play, (int ch, const char* clip, int loop, float volume), {
  DW.audioPlay(ch, UTF8ToString(clip), loop, volume);
});
EM_JS(void, dw_js_audio_stop, (int ch), { DW.audioStop(ch); });
EM_JS(void, dw_js_audio_volume, (int ch, float volume), { DW.audioVolume(ch, volume); });
EM_JS(void, dw_js_audio_once, (const char* clip, float volume), { DW.audioOnce(UTF8ToString(clip), volume); });
EM_JS(int, dw_js_audio_playing, (int ch), { return DW.audioPlaying(ch) ? 1 : 0; });
// clang-format on

namespace dw {
namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

class WebAudioBackend : public AudioBackend {
 public:
  // An empty clip returns before reaching the page, so it does not stop what the channel is
  // already playing.
  void Play(int ch, const AudioClip& clip, bool loop, float volume) override {
    if (clip.empty()) return;
    dw_js_audio_play(ch, clip.c_str(), loop, Clamp01(volume));
  }
  void Stop(int ch) override { dw_js_audio_stop(ch); }
  void SetVolume(int ch, float volume) override { dw_js_audio_volume(ch, Clamp01(volume)); }
  // The channel number is dropped, so a later SetVolume on that channel does not reach the
  // one-shot.
  void PlayOnce(int, const AudioClip& clip, float volume) override {
    if (!clip.empty()) dw_js_audio_once(clip.c_str(), Clamp01(volume));
  }
  bool IsPlaying(int ch) const override { return dw_js_audio_playing(ch) != 0; }
};

}  // namespace

std::unique_ptr<AudioBackend> MakeWebAudio() { return std::make_unique<WebAudioBackend>(); }

}  // namespace dw
