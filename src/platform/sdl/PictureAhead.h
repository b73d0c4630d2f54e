// PictureAhead: pictures made on background threads before they are first drawn. A sprite just off
// the screen is drawn as soon as the camera moves onto it; made then, on the frame's own time, a
// rasterised picture costs a hitch of tens of milliseconds. Made here meanwhile, it is ready.
//
// Jobs asked for during a frame start only when the frame is done (Start), so they do not compete
// with its drawing; what is finished is taken on the drawing thread (Take). Jobs must touch no
// renderer state.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace dw {

// A picture at a pixel size: what is cached and made.
struct PictureSize {
  std::string picture;
  int w = 0, h = 0;
  bool operator<(const PictureSize& o) const {
    if (picture != o.picture) return picture < o.picture;
    if (w != o.w) return w < o.w;
    return h < o.h;
  }
};

class PictureAhead {
 public:
  explicit PictureAhead(size_t threads = 2) : threads_(threads) {}
  ~PictureAhead();  // waits for the job under way; what was not taken is freed
  PictureAhead(const PictureAhead&) = delete;
  PictureAhead& operator=(const PictureAhead&) = delete;

  // Asks for a picture (once per key, however often asked); `make` returns a new surface or null.
  void Ask(const PictureSize& key, std::function<SDL_Surface*()> make);
  bool Asked(const PictureSize& key) const { return asked_.count(key) > 0; }
  // Lets the jobs asked for so far run.
  void Start();
  // The finished pictures, the caller owning each surface (null: it could not be made).
  std::vector<std::pair<PictureSize, SDL_Surface*>> Take();
  // Drops what has not started and forgets every key (the caller's textures went).
  void Forget();
  // Forgets one key, so it may be asked for again (the caller let its texture go).
  void Forget(const PictureSize& key) { asked_.erase(key); }

 private:
  struct Job {
    PictureSize key;
    std::function<SDL_Surface*()> make;
  };
  void Work();

  size_t threads_;
  std::set<PictureSize> asked_;  // drawing thread only
  std::vector<Job> waiting_;     // drawing thread only: asked this frame
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  std::vector<std::pair<PictureSize, SDL_Surface*>> done_;
  bool stop_ = false;
  std::vector<std::thread> pool_;
};

}  // namespace dw
