// Mixer: the game's voices summed into one stream of 16-bit mono samples at the clips' own rate.
//
// The sounds are short synthesized clips and a few loops, all made in one format, so mixing is a
// sum with a gain per voice and a short linear fade at start and stop (a cut waveform clicks).
// A voice plays a piece: clips back to back with no seam, sample for sample as if they were one
// clip, so music made of a few repeated sections holds only those sections, never the whole tune.
// The audio thread calls Mix(); every other call comes from another thread (the game's, the clip
// loader's) while the caller holds the device lock. No call allocates or frees while the audio thread could be inside
// Mix().
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace dw {

using Samples = std::shared_ptr<const std::vector<int16_t>>;
// Clips played in order (and round again when looping); a section may appear many times.
using Piece = std::shared_ptr<const std::vector<Samples>>;

// A piece of one clip; nullptr for no clip.
Piece PieceOf(Samples clip);

class Mixer {
 public:
  static constexpr int kRate = 22050;
  static constexpr int kMaxVoices = 64;  // beyond this a new sound is dropped rather than growing
  static constexpr int kStartFadeSamples = kRate * 8 / 1000;
  static constexpr int kStopFadeSamples = kRate * 40 / 1000;

  Mixer();

  // Starts `piece` on a free voice owned by `owner` (0: nobody, a one-shot). False when all are
  // busy, or when the piece is missing, empty or has a missing or empty section.
  bool Start(int owner, Piece piece, bool loop, float volume);
  bool Start(int owner, Samples clip, bool loop, float volume) {
    return Start(owner, PieceOf(std::move(clip)), loop, volume);
  }
  // Fades out the owner's voice; the voice is free once silent. The owner owns no voice after.
  void Release(int owner);
  void SetVolume(int owner, float volume);
  bool IsSounding(int owner) const;

  // Fills `out` with the next `count` samples of the sum of every voice.
  void Mix(int16_t* out, int count);

  // Voices still holding a piece (sounding or fading), for tests.
  int Busy() const;

 private:
  struct Voice {
    Piece piece;
    size_t section = 0;  // the clip of the piece being played
    size_t pos = 0;      // the next sample in it
    bool loop = false;
    int owner = 0;
    float volume = 1;
    float fade = 0, fadeStep = 0;  // gain ramp: towards 1 when starting, towards 0 when stopping
    bool stopping = false;
  };
  std::vector<Voice> voices_;
  // Pieces of finished voices wait here until the game's thread frees them, never the audio thread.
  std::vector<Piece> done_;
  std::vector<int32_t> sum_;
};

}  // namespace dw
