#include "platform/sdl/Mixer.h"

#include <algorithm>

namespace dw {

namespace {
constexpr int kChunk = 4096;  // samples summed at a time; the device asks for fewer
}

Piece PieceOf(Samples clip) {
  if (!clip) return nullptr;
  return std::make_shared<const std::vector<Samples>>(1, std::move(clip));
}

Mixer::Mixer() : voices_(kMaxVoices), sum_(kChunk) { done_.reserve(kMaxVoices); }

bool Mixer::Start(int owner, Piece piece, bool loop, float volume) {
  done_.clear();  // the game's thread: pieces the audio thread let go of are freed here
  // Every section has a sample, so Mix() always finds one to play after a seam.
  if (!piece || piece->empty() ||
      std::any_of(piece->begin(), piece->end(), [](const Samples& s) { return !s || s->empty(); }))
    return false;
  for (auto& v : voices_) {
    if (v.piece) continue;
    v = Voice{};
    v.piece = std::move(piece);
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
    if (v.piece && v.owner == owner) {
      v.owner = 0;
      v.stopping = true;
      v.fadeStep = -1.0f / kStopFadeSamples;
    }
}

void Mixer::SetVolume(int owner, float volume) {
  for (auto& v : voices_)
    if (v.piece && v.owner == owner && owner != 0) v.volume = std::clamp(volume, 0.0f, 1.0f);
}

bool Mixer::IsSounding(int owner) const {
  if (owner == 0) return false;
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.piece && v.owner == owner; });
}

int Mixer::Busy() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return bool(v.piece); }));
}

void Mixer::Mix(int16_t* out, int count) {
  for (; count > kChunk; count -= kChunk, out += kChunk) Mix(out, kChunk);
  if (count <= 0) return;
  std::fill(sum_.begin(), sum_.begin() + count, 0);
  for (auto& v : voices_) {
    if (!v.piece) continue;
    const auto& sections = *v.piece;
    const std::vector<int16_t>* data = sections[v.section].get();
    for (int i = 0; i < count; ++i) {
      if (v.pos >= data->size()) {
        // The next section's first sample follows on the very next sample, as in one long clip.
        size_t next = v.section + 1;
        if (next == sections.size()) {
          if (!v.loop) break;
          next = 0;
        }
        v.section = next;
        v.pos = 0;
        data = sections[next].get();
      }
      v.fade = std::clamp(v.fade + v.fadeStep, 0.0f, 1.0f);
      sum_[static_cast<size_t>(i)] += static_cast<int32_t>(static_cast<float>((*data)[v.pos++]) * v.volume * v.fade);
      if (v.stopping && v.fade <= 0) break;
    }
    bool ended = !v.loop && v.section + 1 == sections.size() && v.pos >= data->size();
    if ((v.stopping && v.fade <= 0) || ended) {
      if (done_.size() < done_.capacity()) done_.push_back(std::move(v.piece));
      v.piece.reset();  // only reached when done_ is full, which Start() empties first
      v.owner = 0;
    }
  }
  for (int i = 0; i < count; ++i)
    out[i] = static_cast<int16_t>(std::clamp<int32_t>(sum_[static_cast<size_t>(i)], -32768, 32767));
}

}  // namespace dw
