// Haptics: a short buzz of the device, for a phone in the player's hand. Where a backend cannot
// buzz (the desktop, a browser without a vibration motor or the API), Supported() is false and
// the options screen leaves the choice out.
//
// The default backend, used by headless runs and tests, can buzz and records each pulse so a probe
// line can show it; the page installs one on navigator.vibrate (platform/web/WebHaptics.h), the
// desktop one that cannot.
#pragma once
#include <memory>
#include <vector>

namespace dw {

class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  virtual bool Supported() const = 0;
  virtual void Pulse(int milliseconds) = 0;  // called only when supported
};

class Haptics {
 public:
  static constexpr int kMaxPulseMs = 1000;  // a buzz is a cue, never a long rattle

  static bool Supported();
  // Buzzes for `milliseconds` (clamped to 1..kMaxPulseMs); nothing where unsupported.
  static void Pulse(int milliseconds);

  // Replaces the backend; nullptr brings the recording one back.
  static void SetBackend(std::unique_ptr<HapticsBackend> backend);
  // Pulses the recording backend was asked for, in milliseconds, oldest first.
  static const std::vector<int>& Recorded();
  static void ResetStatics();
  // A backend for a build that cannot buzz.
  static std::unique_ptr<HapticsBackend> None();
};

}  // namespace dw
