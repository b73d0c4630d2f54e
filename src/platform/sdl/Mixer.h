// Mixer: the game's voices summed into one stream of 16-bit mono samples at the clips' own rate.
//
// The sounds are short synthesized clips and a few loops, all made in one format, so mixing is a
// sum with a gain per voice and a short linear fade at start and stop (a cut waveform clicks).
// The audio thread calls Mix(); every other call comes from the game's thread while the caller
// holds the device lock. No call allocates or frees while the audio thread could be inside Mix().
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace dw {

using Samples = std::shared_ptr<const std::vector<int16_t>>;

class Mixer {
 public:
  static constexpr int kRate = 22050;
  static constexpr int kMaxVoices = 64;  // beyond this a new sound is dropped rather than growing
  static constexpr int kStartFadeSamples = kRate * 8 / 1000;
  static constexpr int kStopFadeSamples = kRate * 40 / 1000;

  Mixer();

  // Starts `clip` on a free voice owned by `owner` (0: nobody, a one-shot). False when all are busy.
  bool Start(int owner, Samples clip, bool loop, float volume);
  // Fades out the owner's voice; the voice is free once silent. The owner owns no voice after.
  void Release(int owner);
  void SetVolume(int owner, float volume);
  bool IsSounding(int owner) const;

  // Fills `out` with the next `count` samples of the sum of every voice.
  void Mix(int16_t* out, int count);

  // Voices still holding a clip (sounding or fading), for tests.
  int Busy() const;

 private:
  struct Voice {
    Samples clip;
    size_t pos = 0;
    bool loop = false;
    int owner = 0;
    float volume = 1;
    float fade = 0, fadeStep = 0;  // gain ramp: towards 1 when starting, towards 0 when stopping
    bool stopping = false;
  };
  std::vector<Voice> voices_;
  // Clips of finished voices wait here until the game's thread frees them, never the audio thread.
  std::vector<Samples> done_;
  std::vector<int32_t> sum_;
};

}  // namespace dw
