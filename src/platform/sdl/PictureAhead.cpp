/*
 * Runs picture jobs on a small thread pool. Ask parks a job in a list that needs no lock, Start
 * moves that list into the locked queue and wakes the workers, which make each surface outside the
 * lock, and Take hands over the results.
 */
#include "platform/sdl/PictureAhead.h"

#include <SDL.h>

namespace dw {

PictureAhead::~PictureAhead() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  for (auto& t : pool_) t.join();
  for (auto& [key, s] : done_) SDL_FreeSurface(s);
}

void PictureAhead::Ask(const PictureSize& key, std::function<SDL_Surface*()> make) {
  // A key stays here after its job has run, even one that returned null, so it is not made again
  // until forgotten.
  if (!asked_.insert(key).second) return;
  waiting_.push_back({key, std::move(make)});
}

void PictureAhead::Start() {
  if (waiting_.empty()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Job& j : waiting_) queue_.push_back(std::move(j));
  }
  waiting_.clear();
  while (pool_.size() < threads_) pool_.emplace_back([this] { Work(); });
  wake_.notify_all();
}

std::vector<std::pair<PictureSize, SDL_Surface*>> PictureAhead::Take() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::pair<PictureSize, SDL_Surface*>> out;
  out.swap(done_);
  return out;
}

// A job already running is not recalled: its surface still turns up in a later Take().
void PictureAhead::Forget() {
  waiting_.clear();
  asked_.clear();
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.clear();
}

void PictureAhead::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    SDL_Surface* made = job.make();
    std::lock_guard<std::mutex> lock(mutex_);
    if (stop_) {
      if (made) SDL_FreeSurface(made);
      return;
    }
    done_.emplace_back(std::move(job.key), made);
  }
}

}  // namespace dw
