// ClipLoader: the desktop's clips and scores decoded on a thread of their own, so a scene that
// starts its music does not wait for the whole tune to be decoded first. The clips are in a
// ClipStore that only the loader's thread touches; what has been decoded is kept for every
// later ask.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "platform/sdl/ClipStore.h"

namespace dw {

class ClipLoader {
 public:
  // Told on the loader's thread of each clip decoded (nullptr: it cannot be played), after it is
  // kept, so Ready() already holds it.
  using Decoded = std::function<void(const std::string& name, const Piece& piece)>;

  ClipLoader(std::string clipDir, Decoded decoded);
  // Waits for the clip being decoded; those still waiting are dropped.
  ~ClipLoader();
  ClipLoader(const ClipLoader&) = delete;
  ClipLoader& operator=(const ClipLoader&) = delete;

  // True with the piece (nullptr for one that cannot be played) when `name` has been decoded;
  // otherwise asks for it, once, and is false.
  bool Ready(const std::string& name, Piece& piece);

 private:
  void Run();

  ClipStore clips_;  // the loader's thread's alone
  Decoded decoded_;
  std::mutex lock_;
  std::condition_variable wake_;
  std::map<std::string, Piece> ready_;
  std::set<std::string> asked_;
  std::deque<std::string> queue_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace dw
