#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>

#include "platform/Audio.h"
#include "platform/AudioScore.h"
#include "platform/Log.h"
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
  explicit SdlAudioBackend(std::string clipDir) : clipDir_(std::move(clipDir)) {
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
    Samples samples = Load(clip);
    Locked lock(device_);
    // A voice still sounding keeps its fade; the new clip starts on a fresh voice beside it.
    mixer_.Release(ch);
    if (samples) mixer_.Start(ch, std::move(samples), loop, volume);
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
    Samples samples = Load(clip);
    if (!samples) return;
    Locked lock(device_);
    mixer_.Start(0, std::move(samples), false, volume);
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

  // The clip's samples in the mixer's format, read once. Content may name a clip that is not
  // there or is not a sound: that is logged once per clip name and the game goes on.
  Samples Load(const AudioClip& clip) {
    auto it = clips_.find(clip);
    if (it != clips_.end()) return it->second;
    std::string why;
    Samples samples = IsAudioScore(clip) ? JoinScore(clip, why) : Decode(clipDir_ + "/" + clip, why);
    if (!samples) Log::Write("Audio: cannot load clip '" + clip + "': " + why);
    clips_[clip] = samples;
    return samples;
  }

  // A score's sections joined into one clip, so the mixer loops it like any other and there is
  // no gap between sections for a voice to fall into.
  Samples JoinScore(const std::string& clip, std::string& why) const {
    std::ifstream in(clipDir_ + "/" + clip, std::ios::binary);
    if (!in) {
      why = "no such score";
      return nullptr;
    }
    std::string text(kMaxScoreBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    AudioScore score = ParseAudioScore(text);
    if (!score.error.empty()) {
      why = score.error;
      return nullptr;
    }
    // A piece longer than this is refused rather than filling memory.
    constexpr size_t kMaxPieceSamples = size_t{Mixer::kRate} * 240;
    std::map<std::string, Samples> sections;
    std::vector<int16_t> piece;
    for (auto& name : score.sections) {
      Samples& section = sections[name];
      if (!section) section = Decode(clipDir_ + "/" + name, why);
      if (!section) {
        why = "section '" + name + "': " + why;
        return nullptr;
      }
      if (piece.size() + section->size() > kMaxPieceSamples) {
        why = "longer than four minutes";
        return nullptr;
      }
      piece.insert(piece.end(), section->begin(), section->end());
    }
    return std::make_shared<const std::vector<int16_t>>(std::move(piece));
  }

  static Samples Decode(const std::string& path, std::string& why) {
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &data, &length)) {
      why = SDL_GetError();
      return nullptr;
    }
    std::vector<int16_t> out;
    if (wav.format == AUDIO_S16SYS && wav.channels == 1 && wav.freq == Mixer::kRate) {
      out.resize(length / sizeof(int16_t));
      std::memcpy(out.data(), data, out.size() * sizeof(int16_t));
    } else {
      // A clip made elsewhere: converted once, here, rather than in every mix.
      SDL_AudioCVT cvt;
      if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, 1, Mixer::kRate) < 0) {
        why = SDL_GetError();
        SDL_FreeWAV(data);
        return nullptr;
      }
      std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
      std::memcpy(buffer.data(), data, length);
      cvt.buf = buffer.data();
      cvt.len = static_cast<int>(length);
      if (SDL_ConvertAudio(&cvt) < 0) {
        why = SDL_GetError();
        SDL_FreeWAV(data);
        return nullptr;
      }
      out.resize(static_cast<size_t>(cvt.len_cvt) / sizeof(int16_t));
      std::memcpy(out.data(), buffer.data(), out.size() * sizeof(int16_t));
    }
    SDL_FreeWAV(data);
    if (out.empty()) {
      why = "no samples";
      return nullptr;
    }
    return std::make_shared<const std::vector<int16_t>>(std::move(out));
  }

  std::string clipDir_;
  bool subsystem_ = false;
  SDL_AudioDeviceID device_ = 0;
  mutable Mixer mixer_;
  std::map<std::string, Samples> clips_;  // nullptr remembers a clip that failed to load
  std::map<int, bool> silentLooping_;     // without a device: what IsPlaying should answer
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
