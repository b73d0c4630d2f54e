#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "platform/Audio.h"
#include "platform/AudioScore.h"
#include "platform/Log.h"

namespace dw {
namespace {

// Long enough to hide the step of a cut waveform, short enough that a new track seems immediate.
constexpr int kStopFadeMs = 40;
constexpr int kStartFadeMs = 8;
constexpr int kFirstVoices = 16;
constexpr int kMaxVoices = 64;  // beyond this a new sound is dropped rather than growing without end
// A score longer than this is refused rather than filling memory (at 44.1 kHz stereo, 16-bit).
constexpr size_t kMaxPieceBytes = size_t{44100} * 4 * 240;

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

int MixerVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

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
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) why = Mix_GetError();
        else open_ = true;
      }
    }
    if (!open_) {
      Silent(why.c_str());
      return;
    }
    owner_.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstVoices)), 0);
  }

  ~SdlAudioBackend() override {
    if (open_) {
      Mix_HaltChannel(-1);
      for (auto& [name, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
      pieces_.clear();
      Mix_CloseAudio();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void Play(int ch, const AudioClip& clip, bool loop, float volume) override {
    if (!open_) {
      silentLooping_[ch] = loop;
      return;
    }
    Mix_Chunk* chunk = Chunk(clip);
    // A voice still sounding keeps its fade; the new clip starts on a fresh voice beside it.
    Release(ch);
    if (!chunk) return;
    int voice = FreeVoice();
    if (voice < 0) return;
    owner_[static_cast<size_t>(voice)] = ch;
    Mix_Volume(voice, MixerVolume(volume));
    Mix_FadeInChannel(voice, chunk, loop ? -1 : 0, kStartFadeMs);
  }

  void Stop(int ch) override {
    silentLooping_.erase(ch);
    Release(ch);
  }

  void SetVolume(int ch, float volume) override {
    int voice = VoiceOf(ch);
    if (voice >= 0) Mix_Volume(voice, MixerVolume(volume));
  }

  void PlayOnce(int, const AudioClip& clip, float volume) override {
    if (!open_) return;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    int voice = FreeVoice();
    if (voice < 0) return;
    Mix_Volume(voice, MixerVolume(volume));
    Mix_PlayChannel(voice, chunk, 0);
  }

  bool IsPlaying(int ch) const override {
    if (!open_) {
      auto it = silentLooping_.find(ch);
      return it != silentLooping_.end() && it->second;
    }
    int voice = VoiceOf(ch);
    return voice >= 0 && Mix_Playing(voice);
  }

 private:
  void Silent(const char* why) {
    Log::Write(std::string("Audio: no sound device (") + (why && *why ? why : "unknown") +
               "); the game plays silently");
  }

  Mix_Chunk* Chunk(const AudioClip& clip) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second;
    std::string why;
    Mix_Chunk* chunk = IsAudioScore(clip) ? LoadPiece(clip, why) : LoadClip(clip, why);
    // Logged once per clip name: content may name a clip that is not there, the game goes on.
    if (!chunk) Log::Write("Audio: cannot load clip '" + clip + "': " + why);
    chunks_[clip] = chunk;
    return chunk;
  }

  Mix_Chunk* LoadClip(const std::string& clip, std::string& why) {
    std::string path = clipDir_ + "/" + clip;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) why = Mix_GetError();
    return chunk;
  }

  // Joins a score's sections into one clip in the device's format, so the mixer loops it like any
  // other and there is no gap between sections for a voice to fall into.
  Mix_Chunk* LoadPiece(const std::string& clip, std::string& why) {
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
    std::map<std::string, Mix_Chunk*> sections;
    auto freeSections = [&sections] {
      for (auto& [name, c] : sections)
        if (c) Mix_FreeChunk(c);
    };
    std::vector<Uint8> bytes;
    for (auto& name : score.sections) {
      Mix_Chunk*& section = sections[name];
      if (!section) section = LoadClip(name, why);
      if (!section) {
        why = "section '" + name + "': " + why;
        freeSections();
        return nullptr;
      }
      if (bytes.size() + section->alen > kMaxPieceBytes) {
        why = "longer than four minutes";
        freeSections();
        return nullptr;
      }
      bytes.insert(bytes.end(), section->abuf, section->abuf + section->alen);
    }
    freeSections();
    auto& kept = pieces_[clip];
    kept = std::move(bytes);
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(kept.data(), static_cast<Uint32>(kept.size()));
    if (!chunk) why = Mix_GetError();
    return chunk;
  }

  int VoiceOf(int ch) const {
    for (size_t v = 0; v < owner_.size(); ++v)
      if (owner_[v] == ch) return static_cast<int>(v);
    return -1;
  }

  // Lets the channel's voice fade out on its own; the channel owns no voice afterwards.
  void Release(int ch) {
    int voice = VoiceOf(ch);
    if (voice < 0) return;
    owner_[static_cast<size_t>(voice)] = 0;
    if (Mix_Playing(voice)) Mix_FadeOutChannel(voice, kStopFadeMs);
  }

  int FreeVoice() {
    for (size_t v = 0; v < owner_.size(); ++v)
      if (owner_[v] == 0 && !Mix_Playing(static_cast<int>(v))) return static_cast<int>(v);
    if (owner_.size() >= static_cast<size_t>(kMaxVoices)) return -1;
    size_t first = owner_.size();
    owner_.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(first) + kFirstVoices)), 0);
    return owner_.size() > first ? static_cast<int>(first) : -1;
  }

  std::string clipDir_;
  bool subsystem_ = false;
  bool open_ = false;
  std::vector<int> owner_;  // per mixer voice: the AudioChannel id whose own clip it plays, 0 = none
  std::map<std::string, Mix_Chunk*> chunks_;  // nullptr remembers a clip that failed to load
  std::map<std::string, std::vector<Uint8>> pieces_;  // the sound of each joined score, which its chunk only borrows
  std::map<int, bool> silentLooping_;         // without a device: what IsPlaying should answer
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
