#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/sdl/ClipLoader.h"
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
  explicit SdlAudioBackend(std::string clipDir) {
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
    loader_ = std::make_unique<ClipLoader>(
        std::move(clipDir), [this](const std::string& name, const Piece& piece) { Decoded(name, piece); });
    SDL_PauseAudioDevice(device_, 0);
  }

  ~SdlAudioBackend() override {
    loader_.reset();  // its thread starts voices
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void Play(int ch, const AudioClip& clip, bool loop, float volume) override {
    if (device_ == 0) {
      silentLooping_[ch] = loop;
      return;
    }
    std::lock_guard<std::mutex> hold(waitLock_);
    Forget(ch);
    Piece piece;
    bool ready = loader_->Ready(clip, piece);
    Locked lock(device_);
    // A voice still sounding keeps its fade; the new clip starts on a fresh voice beside it.
    mixer_.Release(ch);
    if (!ready) waiting_.push_back({ch, clip, loop, volume});
    if (piece) mixer_.Start(ch, std::move(piece), loop, volume);
  }

  void Stop(int ch) override {
    silentLooping_.erase(ch);
    if (device_ == 0) return;
    std::lock_guard<std::mutex> hold(waitLock_);
    Forget(ch);
    Locked lock(device_);
    mixer_.Release(ch);
  }

  void SetVolume(int ch, float volume) override {
    if (device_ == 0) return;
    std::lock_guard<std::mutex> hold(waitLock_);
    for (Waiting& w : waiting_)
      if (w.owner == ch) w.volume = volume;
    Locked lock(device_);
    mixer_.SetVolume(ch, volume);
  }

  void PlayOnce(int, const AudioClip& clip, float volume) override {
    if (device_ == 0) return;
    std::lock_guard<std::mutex> hold(waitLock_);
    Piece piece;
    if (!loader_->Ready(clip, piece)) {
      waiting_.push_back({0, clip, false, volume});
      return;
    }
    if (!piece) return;
    Locked lock(device_);
    mixer_.Start(0, std::move(piece), false, volume);
  }

  bool IsPlaying(int ch) const override {
    if (device_ == 0) {
      auto it = silentLooping_.find(ch);
      return it != silentLooping_.end() && it->second;
    }
    std::lock_guard<std::mutex> hold(waitLock_);
    // A clip still being decoded sounds as soon as it is.
    if (std::any_of(waiting_.begin(), waiting_.end(), [ch](const Waiting& w) { return w.owner == ch; })) return true;
    Locked lock(device_);
    return mixer_.IsSounding(ch);
  }

 private:
  struct Locked {
    explicit Locked(SDL_AudioDeviceID d) : d_(d) { SDL_LockAudioDevice(d_); }
    ~Locked() { SDL_UnlockAudioDevice(d_); }
    SDL_AudioDeviceID d_;
  };

  // A clip asked for before it was decoded: started by the loader's thread when it is.
  struct Waiting {
    int owner = 0;  // 0: a one-shot
    AudioClip clip;
    bool loop = false;
    float volume = 1;
  };

  // The channel's clip still waiting to be decoded is no longer wanted.
  void Forget(int ch) {
    std::erase_if(waiting_, [ch](const Waiting& w) { return w.owner == ch && ch != 0; });
  }

  void Decoded(const std::string& name, const Piece& piece) {
    std::lock_guard<std::mutex> hold(waitLock_);
    Locked lock(device_);
    for (const Waiting& w : waiting_)
      if (w.clip == name && piece) mixer_.Start(w.owner, piece, w.loop, w.volume);
    std::erase_if(waiting_, [&name](const Waiting& w) { return w.clip == name; });
  }

  static void Fill(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudioBackend*>(self)->mixer_.Mix(reinterpret_cast<int16_t*>(stream),
                                                    bytes / static_cast<int>(sizeof(int16_t)));
  }

  void Silent(const char* why) {
    Log::Write(std::string("Audio: no sound device (") + (why && *why ? why : "unknown") +
               "); the game plays silently");
  }

  bool subsystem_ = false;
  SDL_AudioDeviceID device_ = 0;
  mutable Mixer mixer_;
  std::map<int, bool> silentLooping_;  // without a device: what IsPlaying should answer
  mutable std::mutex waitLock_;        // taken before the device's lock
  std::vector<Waiting> waiting_;
  std::unique_ptr<ClipLoader> loader_;  // with a device only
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
