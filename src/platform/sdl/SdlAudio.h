// The desktop sound device: our own mixer (Mixer.h) plays the clips of assets/audio for every
// AudioChannel, on SDL's audio callback.
// A channel's own clip (looping music, ambience) owns one mixer voice at a time; one-shots take
// any free voice, so they overlap freely and outlive a Stop of their channel. Stopping fades the
// voice out over a few milliseconds instead of cutting it, which would click.
// Without a sound device the backend logs one line and stays silent; nothing fails.
#pragma once
#include <memory>
#include <string>

namespace dw {

class AudioBackend;

// Keeps the SDL backend installed while alive; on destruction the recording backend returns and
// the device is closed (do it before SDL_Quit).
class SdlAudioInstall {
 public:
  SdlAudioInstall() = default;
  SdlAudioInstall(SdlAudioInstall&& other) noexcept : installed_(other.installed_) { other.installed_ = false; }
  SdlAudioInstall& operator=(SdlAudioInstall&&) = delete;
  ~SdlAudioInstall();

 private:
  friend SdlAudioInstall InstallSdlAudio(const std::string& assetsDir);
  bool installed_ = false;
};

// Opens the default sound device and makes it the game's audio backend. Clip names are file
// names under assetsDir + "/audio". Call once at desktop start-up, after SDL_Init:
//   auto sound = InstallSdlAudio(assetsDir);
[[nodiscard]] SdlAudioInstall InstallSdlAudio(const std::string& assetsDir);

// The backend itself, for tests that drive it against SDL's dummy driver.
std::unique_ptr<AudioBackend> MakeSdlAudioBackend(const std::string& clipDir);

}  // namespace dw
