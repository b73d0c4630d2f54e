/*
 * Passes vibration pulses to the backend held in one shared slot. One backend here notes the pulse
 * lengths in a list instead of vibrating, and another reports no support and does nothing.
 */
#include "platform/Haptics.h"

#include <algorithm>

#include "RecordingSlot.h"

namespace dw {
namespace {

class RecordingHaptics : public HapticsBackend {
 public:
  bool Supported() const override { return true; }
  void Pulse(int milliseconds) override { recorded.push_back(milliseconds); }
  std::vector<int> recorded;
};

class NoHaptics : public HapticsBackend {
 public:
  bool Supported() const override { return false; }
  void Pulse(int) override {}
};

RecordingSlot<HapticsBackend, RecordingHaptics>& Slot() {
  // Built on first use, so a call made during another file's static initialisation still finds it
  // ready.
  static RecordingSlot<HapticsBackend, RecordingHaptics> slot;
  return slot;
}

}  // namespace

bool Haptics::Supported() { return Slot().Get().Supported(); }

void Haptics::Pulse(int milliseconds) {
  // Zero or a negative length becomes 1 ms, and without support the pulse is dropped silently.
  if (Supported()) Slot().Get().Pulse(std::clamp(milliseconds, 1, kMaxPulseMs));
}

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) { Slot().Set(std::move(backend)); }

const std::vector<int>& Haptics::Recorded() { return Slot().Recorded(); }

void Haptics::ResetStatics() { Slot().Reset(); }

std::unique_ptr<HapticsBackend> Haptics::None() { return std::make_unique<NoHaptics>(); }

}  // namespace dw
