// Audio: clips are named by file under assets/audio (e.g. "bark-1.ogg"). An AudioChannel is one
// voice: its own clip, which can loop, at the channel's volume, plus one-shots mixed on top
// (PlayOnce), which overlap freely and are not cut by Stop.
// Every call goes through the AudioBackend. The default backend, used by headless runs and tests,
// records every call, mixes nothing and never opens a sound device; the desktop installs the SDL
// backend (platform/sdl/SdlAudio.h). docs/components-audio.md lists the fields and the clips.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Describe.h"

namespace dw {

using AudioClip = std::string;  // clip file name; empty = no clip

// Channels are the ids of AudioChannel components; volumes are 0..1 (the backend clamps).
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Play(int channel, const AudioClip& clip, bool loop, float volume) = 0;
  virtual void Stop(int channel) = 0;
  virtual void SetVolume(int channel, float volume) = 0;
  virtual void PlayOnce(int channel, const AudioClip& clip, float volume) = 0;
  virtual bool IsPlaying(int channel) const = 0;
};

// One recorded backend call (headless runs and tests).
struct AudioCall {
  std::string op;  // "play", "stop", "volume", "once"
  int channel = 0;
  std::string clip;
  bool loop = false;
  float volume = 1;
};

class Audio {
 public:
  // The backend in use; the recording backend when none was installed.
  static AudioBackend& Backend();
  // Replaces the backend (the old one is destroyed now); nullptr brings the recording one back.
  static void SetBackend(std::unique_ptr<AudioBackend> backend);
  // Calls seen by the recording backend (empty for a real device backend).
  static const std::vector<AudioCall>& Recorded();
  static void ClearRecorded();
  static int NewChannelId() { return nextChannel_++; }
  // Told of every clip a channel starts (its own or a one-shot), after the backend was asked: the
  // game's captions listen here, so no sound escapes them.
  static inline std::function<void(const AudioClip& clip)> onStart;
  static void ResetStatics();

 private:
  static inline int nextChannel_ = 1;
};

class AudioChannel : public Behaviour {
 public:
  AudioClip clip;
  bool loop = false;
  float volume = 1;
  bool playOnStart = false;

  static void Describe(TypeBuilder<AudioChannel>& t);
  // Starts the channel's own clip from the beginning (nothing without a clip).
  void Play();
  // Stops the channel's own clip; one-shots already sounding play out.
  void Stop();
  // Plays a clip once over whatever is playing, at the channel's volume times volumeScale.
  void PlayOnce(const AudioClip& oneShot, float volumeScale = 1);
  // The channel's own clip is sounding (a looping clip until Stop).
  bool IsPlaying() const;
  void SetVolume(float v);
  int Id() const { return id_; }

  void Started() override;
  void Disabled() override;

 private:
  int id_ = Audio::NewChannelId();
};

}  // namespace dw
