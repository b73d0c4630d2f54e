// RecordingSlot: where an engine service (sound, links, buzzes) keeps its backend. Until a build
// installs its own, and again after nullptr is installed, the service runs on `Recording`, which
// keeps what it was asked for in its `recorded` member so tests and the probe can read it back.
#pragma once
#include <memory>
#include <utility>

namespace dw {

template <class Backend, class Recording>
class RecordingSlot {
 public:
  using Record = decltype(Recording::recorded);

  Backend& Get() {
    if (!backend_) backend_ = std::make_unique<Recording>();
    return *backend_;
  }
  void Set(std::unique_ptr<Backend> backend) { backend_ = std::move(backend); }

  // The recording backend while it is the one in use, else nullptr. Asked of the backend itself
  // each time: a pointer kept beside it would outlive a replaced one.
  Recording* Recorder() { return dynamic_cast<Recording*>(&Get()); }

  // What the recording backend was asked for; empty while another backend is in use.
  const Record& Recorded() {
    static const Record none;
    Recording* recorder = Recorder();
    return recorder ? recorder->recorded : none;
  }

  // No backend at all, as at start-up.
  void Reset() { backend_.reset(); }

 private:
  std::unique_ptr<Backend> backend_;
};

}  // namespace dw
