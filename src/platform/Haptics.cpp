#include "platform/Haptics.h"

#include <algorithm>

namespace dw {
namespace {

class RecordingHaptics : public HapticsBackend {
 public:
  bool Supported() const override { return true; }
  void Pulse(int milliseconds) override { pulses.push_back(milliseconds); }
  std::vector<int> pulses;
};

class NoHaptics : public HapticsBackend {
 public:
  bool Supported() const override { return false; }
  void Pulse(int) override {}
};

RecordingHaptics* recorder = nullptr;

std::unique_ptr<HapticsBackend>& Current() {
  static std::unique_ptr<HapticsBackend> backend;
  if (!backend) {
    auto r = std::make_unique<RecordingHaptics>();
    recorder = r.get();
    backend = std::move(r);
  }
  return backend;
}

}  // namespace

bool Haptics::Supported() { return Current()->Supported(); }

void Haptics::Pulse(int milliseconds) {
  if (Supported()) Current()->Pulse(std::clamp(milliseconds, 1, kMaxPulseMs));
}

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
  std::unique_ptr<HapticsBackend>& current = Current();  // makes the recorder on a first call
  recorder = nullptr;
  current = std::move(backend);
  Current();
}

const std::vector<int>& Haptics::Recorded() {
  static const std::vector<int> none;
  Current();
  return recorder ? recorder->pulses : none;
}

void Haptics::ResetStatics() {
  Current().reset();
  recorder = nullptr;
}

std::unique_ptr<HapticsBackend> Haptics::None() { return std::make_unique<NoHaptics>(); }

}  // namespace dw
