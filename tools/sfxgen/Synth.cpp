/*
 * Builds sounds by adding notes, noise and struck or plucked voices, sample by sample, into a
 * Canvas. Each voice turns its start and duration into sample positions, runs its own oscillator,
 * filter or noise state from scratch, shapes the result with an Env and mixes it in through
 * Canvas::Add. Nothing carries over between voices except the canvas, so they may overlap freely.
 * Finish works on the whole mix and so belongs after the last voice; ToPcm16 then turns the floats
 * into 16-bit samples.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfx {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

long Index(double t) { return std::lround(t * kRate); }

// Band-limited waves: additive, with harmonics kept below 9 kHz so nothing folds back.
double WaveAt(Wave w, double phase, double hz) {
  // Highest harmonic allowed at this pitch: 2000 Hz gives 4, so a square sums k = 1 and 3. The
  // floor of 1 keeps the fundamental even above 9 kHz.
  int limit = std::max(1, static_cast<int>(9000.0 / std::max(hz, 1.0)));
  switch (w) {
    case Wave::Sine: return std::sin(phase);
    case Wave::Triangle: {
      double s = 0;
      for (int k = 1, n = 0; k <= std::min(limit, 9); k += 2, ++n)
        s += (n % 2 ? -1.0 : 1.0) * std::sin(k * phase) / (k * k);
      return s * 8 / (std::numbers::pi * std::numbers::pi);
    }
    case Wave::Square: {
      double s = 0;
      for (int k = 1; k <= std::min(limit, 9); k += 2) s += std::sin(k * phase) / k;
      return s * 4 / std::numbers::pi * 0.8;
    }
    case Wave::Saw: {
      double s = 0;
      for (int k = 1; k <= std::min(limit, 12); ++k) s += std::sin(k * phase) / k;
      return s * 2 / std::numbers::pi * 0.7;
    }
  }
  return 0;
}

// Two-pole resonator whose centre may move every sample.
struct Resonator {
  // The last two outputs are the filter's memory, so each formant of each note needs its own
  // Resonator.
  double y1 = 0, y2 = 0;
  double Step(double x, double hz, double bandwidth) {
    // The bandwidth sets the pole radius: wider means a smaller r and faster ringing down. Any
    // positive bandwidth keeps r below 1, so the ringing dies away.
    double r = std::exp(-std::numbers::pi * bandwidth / kRate);
    double w = kTau * hz / kRate;
    double y = (1 - r) * x + 2 * r * std::cos(w) * y1 - r * r * y2;
    y2 = y1;
    y1 = y;
    return y;
  }
};

double Coefficient(double hz) { return 1 - std::exp(-kTau * hz / kRate); }

// Equal steps of u give equal musical intervals: 200 to 800 Hz passes 400 at u = 0.5, not 500. A
// glide needs a non-zero hz, which is the divisor.
double Glide(double hz, double hzEnd, double u) { return hzEnd > 0 ? hz * std::pow(hzEnd / hz, u) : hz; }

}  // namespace

Canvas::Canvas(double seconds, bool loop) : samples_(static_cast<size_t>(Index(seconds)), 0.0f), loop_(loop) {}

void Canvas::Add(long index, float v) {
  long n = Length();
  if (n == 0) return;
  // The remainder of a negative index is negative in C++, hence the second step: with n = 100, -1
  // becomes -1, then 99. A one-shot skips this and drops whatever falls outside.
  if (loop_) index = ((index % n) + n) % n;
  if (index < 0 || index >= n) return;
  samples_[static_cast<size_t>(index)] += v;
}

float Noise::Next() {
  // Xorshift: a zero state would stay zero for good, which is why the constructor replaces seed 0
  // with 1.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ / 4294967295.0 * 2 - 1);
}

float Env::At(double t, double dur) const {
  if (t < 0 || t >= dur) return 0;
  double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  // Decay counts from the end of the attack, so the note reaches full level before it starts to
  // fall. The three factors multiply, so in a short note attack and release can overlap.
  double d = decay > 0 ? std::exp(-std::max(0.0, t - attack) / decay) : 1.0;
  double r = release > 0 ? std::min(1.0, (dur - t) / release) : 1.0;
  return static_cast<float>(a * d * r);
}

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

void Tone(Canvas& c, double start, double dur, double hz, float amp, Wave wave, Env env, double hzEnd, double vibratoHz,
          double vibratoDepth) {
  long first = Index(start), n = Index(dur);
  double phase = 0;
  for (long i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    double f = Glide(hz, hzEnd, t / dur);
    if (vibratoHz > 0) f *= 1 + vibratoDepth * std::sin(kTau * vibratoHz * t);
    // Phase is summed step by step, not computed as f * t, so a changing pitch bends the wave
    // without jumps.
    phase += kTau * f / kRate;
    c.Add(first + i, static_cast<float>(amp * env.At(t, dur) * WaveAt(wave, phase, f)));
  }
}

void Hiss(Canvas& c, double start, double dur, float amp, double lowpass, double highpass, Env env, uint32_t seed,
          double flutterHz, int order) {
  Noise noise(seed);
  long first = Index(start), n = Index(dur);
  std::vector<double> stages(static_cast<size_t>(std::max(1, order)), 0.0);
  // Refers to the last stage, which holds the fully filtered sample after the loop below. The
  // vector is never resized, so the reference stays valid.
  double& lp = stages.back();
  double hpState = 0;
  double a = lowpass > 0 ? Coefficient(lowpass) : 1.0;
  double b = highpass > 0 ? Coefficient(highpass) : 0.0;
  for (long i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    double in = noise.Next();
    for (double& st : stages) {
      st += a * (in - st);
      in = st;
    }
    // hpState follows the slow part of the signal; subtracting it leaves the high-pass output.
    hpState += b * (lp - hpState);
    double v = highpass > 0 ? lp - hpState : lp;
    // Flutter swings the level between 0.2 and 1.0, so the noise never drops out entirely.
    double flutter = flutterHz > 0 ? 0.6 + 0.4 * std::sin(kTau * flutterHz * t) : 1.0;
    c.Add(first + i, static_cast<float>(amp * env.At(t, dur) * flutter * v));
  }
}

void Syllable(Canvas& c, double start, double dur, double hz, double hzEnd, Vowel va, Vowel vb, float amp) {
  long first = Index(start), n = Index(dur);
  Resonator r1, r2;
  Env env{0.012, 0, 0.04};
  double phase = 0;
  for (long i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate, u = t / dur;
    double f = Glide(hz, hzEnd, u);
    phase += kTau * f / kRate;
    double src = WaveAt(Wave::Saw, phase, f);
    // Formants move in a straight line while the pitch glides exponentially: f1 from 700 to 300 is
    // at 500 halfway.
    double f1 = va.f1 + (vb.f1 - va.f1) * u, f2 = va.f2 + (vb.f2 - va.f2) * u;
    double v = r1.Step(src, f1, 90) * 1.0 + r2.Step(src, f2, 140) * 0.6;
    c.Add(first + i, static_cast<float>(amp * env.At(t, dur) * v * 6));
  }
}

void Bell(Canvas& c, double start, double hz, double dur, float amp, const std::vector<double>& partials,
          double decay) {
  for (size_t k = 0; k < partials.size(); ++k) {
    double f = hz * partials[k];
    // Sine partials bypass the harmonic limit in WaveAt, so those near half the sample rate are
    // dropped here. Skipping instead of stopping lets the partials come in any order.
    if (f > 10000) continue;
    // Partial k = 1 decays with decay / 1.7 and starts at amp / 1.8, so the ring grows purer as it
    // fades.
    Env env{0.002, decay / (1 + 0.7 * static_cast<double>(k)), 0.03};
    Tone(c, start, dur, f, static_cast<float>(amp / (1 + 0.8 * static_cast<double>(k))), Wave::Sine, env);
  }
}

void Pluck(Canvas& c, double start, double hz, double dur, float amp, uint32_t seed, double damping) {
  Noise noise(seed);
  // The delay line holds one cycle in whole samples: 440 Hz gives 50.1, rounded to 50, so tuning
  // gets coarser for high notes. At least 2 entries keep `next` distinct from `at`.
  size_t period = std::max<size_t>(2, static_cast<size_t>(std::lround(kRate / hz)));
  std::vector<double> line(period);
  // A softened excitation: noise smoothed once, so the attack is round rather than scratchy.
  double prev = 0;
  for (auto& v : line) {
    double x = noise.Next();
    v = 0.5 * (x + prev);
    prev = x;
  }
  long first = Index(start), n = Index(dur);
  Env env{0.002, 0, 0.05};
  size_t at = 0;
  for (long i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    size_t next = (at + 1) % period;
    double out = line[at];
    // Averaging neighbours wears down high harmonics first, and damping below 1 drains the rest on
    // each pass. The output was read beforehand, so the first cycle is the raw excitation.
    line[at] = damping * 0.5 * (line[at] + line[next]);
    at = next;
    c.Add(first + i, static_cast<float>(amp * env.At(t, dur) * out));
  }
}

void Bark(Canvas& c, double start, double dur, double hz, double hzEnd, float amp, uint32_t seed, double brightness) {
  Noise noise(seed);
  long first = Index(start), n = Index(dur);
  Resonator r1, r2, r3;
  Env env{0.004, dur * 0.45, 0.03};
  double phase = 0;
  for (long i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate, u = t / dur;
    // The pitch jumps up at the onset, then falls: the "wuh-OF" shape of a bark.
    double f = Glide(hz, hzEnd, u) * (1 + 0.25 * std::exp(-t / 0.015));
    phase += kTau * f / kRate;
    // The strong noise fades with a 30 ms time constant; the weak 0.15 share stays as breath
    // throughout.
    double src = WaveAt(Wave::Saw, phase, f) + 0.8 * noise.Next() * std::exp(-t / 0.03) + 0.15 * noise.Next();
    double v = r1.Step(src, 650 * brightness, 160) + 0.7 * r2.Step(src, 1500 * brightness, 220) +
               0.3 * r3.Step(src, 2700 * brightness, 300);
    c.Add(first + i, static_cast<float>(amp * env.At(t, dur) * v * 5));
  }
}

void Finish(Canvas& c, float peak) {
  auto& s = c.Samples();
  if (s.empty()) return;
  double mean = 0;
  for (float v : s) mean += v;
  mean /= static_cast<double>(s.size());
  float top = 0;
  for (float& v : s) {
    // The peak is measured after the mean is removed, since that shift changes which sample is
    // loudest.
    v = static_cast<float>(v - mean);
    top = std::max(top, std::fabs(v));
  }
  // A silent clip has no peak to scale by and is left at zero.
  if (top > 0)
    for (float& v : s) v *= peak / top;
  if (!c.Loop()) {
    // About 5 ms, 110 samples; capped at half the clip so the two fades never overlap.
    size_t fade = std::min(s.size() / 2, static_cast<size_t>(kRate / 200));
    for (size_t i = 0; i < fade; ++i) {
      float g = static_cast<float>(i) / static_cast<float>(fade);
      s[i] *= g;
      s[s.size() - 1 - i] *= g;
    }
  }
}

std::vector<int16_t> ToPcm16(const std::vector<float>& samples) {
  std::vector<int16_t> out(samples.size());
  // Clamping comes before scaling, so an overloud sample flattens at the limit instead of wrapping
  // to the opposite sign. -1 maps to -32767.
  for (size_t i = 0; i < samples.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  return out;
}

}  // namespace sfx
