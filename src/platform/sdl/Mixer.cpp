#include "platform/sdl/Mixer.h"

#include <algorithm>

namespace dw {

namespace {
constexpr int kChunk = 4096;  // samples summed at a time; the device asks for fewer
}

Mixer::Mixer() : voices_(kMaxVoices), sum_(kChunk) { done_.reserve(kMaxVoices); }

bool Mixer::Start(int owner, Samples clip, bool loop, float volume) {
  done_.clear();  // the game's thread: clips the audio thread let go of are freed here
  if (!clip || clip->empty()) return false;
  for (auto& v : voices_) {
    if (v.clip) continue;
    v = Voice{};
    v.clip = std::move(clip);
    v.loop = loop;
    v.owner = owner;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    v.fadeStep = 1.0f / kStartFadeSamples;
    return true;
  }
  return false;
}

void Mixer::Release(int owner) {
  if (owner == 0) return;
  for (auto& v : voices_)
    if (v.clip && v.owner == owner) {
      v.owner = 0;
      v.stopping = true;
      v.fadeStep = -1.0f / kStopFadeSamples;
    }
}

void Mixer::SetVolume(int owner, float volume) {
  for (auto& v : voices_)
    if (v.clip && v.owner == owner && owner != 0) v.volume = std::clamp(volume, 0.0f, 1.0f);
}

bool Mixer::IsSounding(int owner) const {
  if (owner == 0) return false;
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.clip && v.owner == owner; });
}

int Mixer::Busy() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return bool(v.clip); }));
}

void Mixer::Mix(int16_t* out, int count) {
  for (; count > kChunk; count -= kChunk, out += kChunk) Mix(out, kChunk);
  if (count <= 0) return;
  std::fill(sum_.begin(), sum_.begin() + count, 0);
  for (auto& v : voices_) {
    if (!v.clip) continue;
    const auto& data = *v.clip;
    for (int i = 0; i < count; ++i) {
      if (v.pos >= data.size()) {
        if (!v.loop) break;
        v.pos = 0;
      }
      v.fade = std::clamp(v.fade + v.fadeStep, 0.0f, 1.0f);
      sum_[static_cast<size_t>(i)] += static_cast<int32_t>(static_cast<float>(data[v.pos++]) * v.volume * v.fade);
      if (v.stopping && v.fade <= 0) break;
    }
    if ((v.stopping && v.fade <= 0) || (!v.loop && v.pos >= data.size())) {
      if (done_.size() < done_.capacity()) done_.push_back(std::move(v.clip));
      v.clip.reset();  // only reached when done_ is full, which Start() empties first
      v.owner = 0;
    }
  }
  for (int i = 0; i < count; ++i)
    out[i] = static_cast<int16_t>(std::clamp<int32_t>(sum_[static_cast<size_t>(i)], -32768, 32767));
}

}  // namespace dw
