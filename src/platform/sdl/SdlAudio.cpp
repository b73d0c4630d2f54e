#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>

#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/sdl/ClipStore.h"
#include "platform/sdl/Mixer.h"

namespace dw {
namespace {

// The sound libraries under SDL report a missing device with pages of their own messages on
// stderr (ALSA without a card prints a dozen lines). We say it in one line instead, so they are
// silenced while the device is opened.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = ::dup(2);
    int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      ::dup2(null, 2);
      ::close(null);
    }
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      ::dup2(saved_, 2);
      ::close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

class SdlAudioBackend : public AudioBackend {
 public:
  explicit SdlAudioBackend(std::string clipDir) : clips_(std::move(clipDir)) {
    std::string why;
    {
      QuietStderr quiet;
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
      } else {
        subsystem_ = true;
        // The game's sounds are made at the mixer's rate in one channel, so no clip is converted
        // when it loads; SDL converts the one mixed stream if the device wants another format.
        SDL_AudioSpec want{};
        want.freq = Mixer::kRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 512;
        want.callback = &SdlAudioBackend::Fill;
        want.userdata = this;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (device_ == 0) why = SDL_GetError();
      }
    }
    if (device_ == 0) {
      Silent(why.c_str());
      return;
    }
    SDL_PauseAudioDevice(device_, 0);
  }

  ~SdlAudioBackend() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void Play(int ch, const AudioClip& clip, bool loop, float volume) override {
    if (device_ == 0) {
      silentLooping_[ch] = loop;
      return;
    }
    Piece piece = clips_.Get(clip);
    Locked lock(device_);
    // A voice still sounding keeps its fade; the new clip starts on a fresh voice beside it.
    mixer_.Release(ch);
    if (piece) mixer_.Start(ch, std::move(piece), loop, volume);
  }

  void Stop(int ch) override {
    silentLooping_.erase(ch);
    if (device_ == 0) return;
    Locked lock(device_);
    mixer_.Release(ch);
  }

  void SetVolume(int ch, float volume) override {
    if (device_ == 0) return;
    Locked lock(device_);
    mixer_.SetVolume(ch, volume);
  }

  void PlayOnce(int, const AudioClip& clip, float volume) override {
    if (device_ == 0) return;
    Piece piece = clips_.Get(clip);
    if (!piece) return;
    Locked lock(device_);
    mixer_.Start(0, std::move(piece), false, volume);
  }

  bool IsPlaying(int ch) const override {
    if (device_ == 0) {
      auto it = silentLooping_.find(ch);
      return it != silentLooping_.end() && it->second;
    }
    Locked lock(device_);
    return mixer_.IsSounding(ch);
  }

 private:
  struct Locked {
    explicit Locked(SDL_AudioDeviceID d) : d_(d) { SDL_LockAudioDevice(d_); }
    ~Locked() { SDL_UnlockAudioDevice(d_); }
    SDL_AudioDeviceID d_;
  };

  static void Fill(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudioBackend*>(self)->mixer_.Mix(reinterpret_cast<int16_t*>(stream),
                                                    bytes / static_cast<int>(sizeof(int16_t)));
  }

  void Silent(const char* why) {
    Log::Write(std::string("Audio: no sound device (") + (why && *why ? why : "unknown") +
               "); the game plays silently");
  }

  ClipStore clips_;
  bool subsystem_ = false;
  SDL_AudioDeviceID device_ = 0;
  mutable Mixer mixer_;
  std::map<int, bool> silentLooping_;  // without a device: what IsPlaying should answer
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSdlAudioBackend(const std::string& clipDir) {
  return std::make_unique<SdlAudioBackend>(clipDir);
}

SdlAudioInstall InstallSdlAudio(const std::string& assetsDir) {
  Audio::SetBackend(MakeSdlAudioBackend(assetsDir + "/audio"));
  SdlAudioInstall install;
  install.installed_ = true;
  return install;
}

SdlAudioInstall::~SdlAudioInstall() {
  if (installed_) Audio::SetBackend(nullptr);
}

}  // namespace dw
