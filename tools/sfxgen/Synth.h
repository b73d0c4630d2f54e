// Small additive and subtractive synthesis for the game's own sounds: oscillators with pitch
// glides, envelopes, filtered noise, a formant voice for the characters' babble, bells and
// plucked strings. Everything is deterministic (a seeded generator for noise), so the tool writes
// the same files on every run.
#pragma once
#include <cstdint>
#include <vector>

namespace sfx {

constexpr int kRate = 22050;

// A clip being drawn. A looping canvas wraps what is written past its end to the start, so a note
// ringing over the loop point sounds on at the beginning and the loop joins without a click.
class Canvas {
 public:
  Canvas(double seconds, bool loop);
  void Add(long index, float v);
  long Length() const { return static_cast<long>(samples_.size()); }
  bool Loop() const { return loop_; }
  std::vector<float>& Samples() { return samples_; }

 private:
  std::vector<float> samples_;
  bool loop_;
};

// Deterministic noise in [-1, 1].
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  float Next();

 private:
  uint32_t state_;
};

enum class Wave { Sine, Triangle, Square, Saw };

// Attack, then exponential decay with time constant `decay` (seconds; 0 = hold), and a linear
// release over the last `release` seconds of the note so every note ends at silence.
struct Env {
  double attack = 0.005;
  double decay = 0;
  double release = 0.02;
  float At(double t, double dur) const;
};

double NoteHz(int midi);

// A note from `start` for `dur` seconds, gliding exponentially from hz to hzEnd (0 = no glide).
void Tone(Canvas& c, double start, double dur, double hz, float amp, Wave wave = Wave::Sine, Env env = {},
          double hzEnd = 0, double vibratoHz = 0, double vibratoDepth = 0);
// Noise through a low-pass of `order` one-pole stages and a one-pole high-pass (Hz; 0 = off).
// More stages make a darker bed (wind, room tone) without a hiss on top.
void Hiss(Canvas& c, double start, double dur, float amp, double lowpass, double highpass, Env env, uint32_t seed,
          double flutterHz = 0, int order = 1);
// A voiced syllable: a buzzy source through two formant resonators that move from vowel a to b.
struct Vowel {
  double f1, f2;
};
void Syllable(Canvas& c, double start, double dur, double hz, double hzEnd, Vowel a, Vowel b, float amp);
// Struck bell / metal: inharmonic partials that die away faster the higher they are.
void Bell(Canvas& c, double start, double hz, double dur, float amp, const std::vector<double>& partials, double decay);
// Plucked string (Karplus-Strong).
void Pluck(Canvas& c, double start, double hz, double dur, float amp, uint32_t seed, double damping = 0.996);
// A dog's bark: a pitch-dropping buzz with a noisy onset, shaped by mouth resonances.
void Bark(Canvas& c, double start, double dur, double hz, double hzEnd, float amp, uint32_t seed, double brightness);

// Removes any DC offset and scales so the loudest sample reaches `peak`. A one-shot also gets a
// few milliseconds of fade at both ends; a loop needs none (Canvas wraps it).
void Finish(Canvas& c, float peak);
std::vector<int16_t> ToPcm16(const std::vector<float>& samples);

}  // namespace sfx
