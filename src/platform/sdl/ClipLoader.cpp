/*
 * Passes names from callers to one decoding thread through a queue and passes pieces back through
 * a map, both guarded by one mutex. Callers poll: the first ask queues a name, and later asks find
 * its piece once decoded.
 */
#include "platform/sdl/ClipLoader.h"

#include <utility>

namespace dw {

ClipLoader::ClipLoader(std::string clipDir, Decoded decoded)
    : clips_(std::move(clipDir)), decoded_(std::move(decoded)), thread_([this] { Run(); }) {}

ClipLoader::~ClipLoader() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

bool ClipLoader::Ready(const std::string& name, Piece& piece) {
  std::unique_lock<std::mutex> hold(lock_);
  if (auto it = ready_.find(name); it != ready_.end()) {
    piece = it->second;
    return true;
  }
  if (asked_.insert(name).second) {
    queue_.push_back(name);
    hold.unlock();
    wake_.notify_one();
  }
  return false;
}

void ClipLoader::Run() {
  for (;;) {
    std::string name;
    {
      std::unique_lock<std::mutex> hold(lock_);
      wake_.wait(hold, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      name = std::move(queue_.front());
      queue_.pop_front();
    }
    // Decoding runs without the lock, so Ready() does not wait for it.
    Piece piece = clips_.Get(name);
    {
      std::lock_guard<std::mutex> hold(lock_);
      ready_[name] = piece;
    }
    // Called unlocked too, so the callback may call Ready().
    if (decoded_) decoded_(name, piece);
  }
}

}  // namespace dw
