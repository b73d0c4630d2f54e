/*
 * Routes the sounds of AudioChannel objects to one current backend, each call carrying the
 * channel's id. The recording backend here makes no sound: it lists the calls and remembers which
 * channels were started, so they can be inspected afterwards. Playing a clip or a one-shot also
 * tells the onStart hook, if one is set, after the backend has been called.
 */
#include "platform/Audio.h"

#include <map>

#include "RecordingSlot.h"
#include "platform/TypeBuilder.h"

namespace dw {
namespace {

class RecordingBackend : public AudioBackend {
 public:
  void Play(int ch, const AudioClip& clip, bool loop, float volume) override {
    recorded.push_back({"play", ch, clip, loop, volume});
    // Nothing here runs out by itself: even a clip that does not loop counts as playing until
    // Stop. One-shots leave this mark alone.
    playing[ch] = true;
  }
  void Stop(int ch) override {
    recorded.push_back({"stop", ch, "", false, 0});
    playing[ch] = false;
  }
  void SetVolume(int ch, float volume) override { recorded.push_back({"volume", ch, "", false, volume}); }
  void PlayOnce(int ch, const AudioClip& clip, float volume) override {
    recorded.push_back({"once", ch, clip, false, volume});
  }
  bool IsPlaying(int ch) const override {
    auto it = playing.find(ch);
    // A channel that was not played yet has no entry and counts as silent.
    return it != playing.end() && it->second;
  }
  std::vector<AudioCall> recorded;
  std::map<int, bool> playing;
};

RecordingSlot<AudioBackend, RecordingBackend>& Slot() {
  static RecordingSlot<AudioBackend, RecordingBackend> slot;
  return slot;
}

}  // namespace

AudioBackend& Audio::Backend() { return Slot().Get(); }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) { Slot().Set(std::move(backend)); }

const std::vector<AudioCall>& Audio::Recorded() { return Slot().Recorded(); }

void Audio::ClearRecorded() {
  // The slot may have no recorder, and then there is nothing to clear.
  if (RecordingBackend* recorder = Slot().Recorder()) recorder->recorded.clear();
}

void Audio::ResetStatics() {
  Slot().Reset();
  nextChannel_ = 1;
  onStart = nullptr;
}

void AudioChannel::Describe(TypeBuilder<AudioChannel>& t) {
  t.Field("clip", &AudioChannel::clip)
      .Field("loop", &AudioChannel::loop)
      .Field("volume", &AudioChannel::volume)
      .Field("playOnStart", &AudioChannel::playOnStart)
      .Op("Play", &AudioChannel::Play)
      .Op("Stop", &AudioChannel::Stop);
}

void AudioChannel::Play() {
  // An empty clip is a quiet no-op: what the channel already plays goes on, and onStart is not
  // told.
  if (clip.empty()) return;
  Audio::Backend().Play(id_, clip, loop, volume);
  if (Audio::onStart) Audio::onStart(clip);
}
void AudioChannel::Stop() { Audio::Backend().Stop(id_); }
void AudioChannel::PlayOnce(const AudioClip& oneShot, float volumeScale) {
  if (oneShot.empty()) return;
  // The scale multiplies the channel's own volume: 0.5 at a scale of 0.5 goes out as 0.25.
  Audio::Backend().PlayOnce(id_, oneShot, volume * volumeScale);
  if (Audio::onStart) Audio::onStart(oneShot);
}
bool AudioChannel::IsPlaying() const { return Audio::Backend().IsPlaying(id_); }
void AudioChannel::SetVolume(float v) {
  volume = v;
  Audio::Backend().SetVolume(id_, v);
}
void AudioChannel::Started() {
  if (playOnStart) Play();
}
void AudioChannel::Disabled() {
  // Asking first keeps needless stop calls out of the recorded list.
  if (IsPlaying()) Stop();
}

}  // namespace dw
