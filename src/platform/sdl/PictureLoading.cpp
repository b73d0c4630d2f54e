#include "platform/sdl/PictureLoading.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <thread>

#include "platform/sdl/SdlMemory.h"

namespace dw {

struct PictureBatch::Job {
  PictureSize key;
  const PictureFile* file = nullptr;
  bool shown = false;  // on the frame waiting for it, not hidden
  // Reading straight into a locked texture:
  std::optional<RasterCache::Entry> entry;
  SDL_Texture* tex = nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  bool read = false;
  PictureTraits traits;
  // Or a surface made on the way (also when the entry read is damaged):
  SDL_Surface* surface = nullptr;
};

namespace {

// The picture and pixel size the store files a draw of `f` under.
PictureSize KeyOfDraw(PictureStore& store, const PictureDraw& d, const PictureFile& f) {
  return store.KeyFor(d.picture, f, FullSide(d.dest.w, d.source.w), FullSide(d.dest.h, d.source.h));
}

size_t Workers(size_t jobs) {
  return std::min<size_t>(std::max<size_t>(jobs, 1), std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8));
}

// Locks a texture of the size of the cached entry found for the job, for the job to read into;
// false when there is none or it cannot.
bool OpenTexture(SDL_Renderer* renderer, PictureBatch::Job& j) {
  j.tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, j.entry->w, j.entry->h);
  if (j.tex && SDL_LockTexture(j.tex, nullptr, &j.pixels, &j.pitch) == 0) return true;
  if (j.tex) SDL_DestroyTexture(j.tex);
  j.tex = nullptr;
  return false;
}

}  // namespace

PictureBatch::PictureBatch() = default;
PictureBatch::~PictureBatch() { Stop(); }

void PictureBatch::Stop() {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    queue_.clear();  // what has not started does not
    closed_ = true;
  }
  work_.notify_all();
  if (mapper_.joinable()) mapper_.join();
  if (!direct_.empty()) sdlmemory::ReleaseReserve();
  for (auto& t : pool_) t.join();
  pool_.clear();
  for (auto& j : jobs_) {
    if (j->tex) {
      SDL_UnlockTexture(j->tex);
      SDL_DestroyTexture(j->tex);
    }
    if (j->surface) SDL_FreeSurface(j->surface);
  }
  jobs_.clear();
  direct_.clear();
  done_.clear();
  filed_ = 0;
  closed_ = mapped_ = false;
}

bool PictureBatch::Start(PictureStore& store, const std::vector<const PictureDraw*>& draws, bool softwareTextures,
                         const Shown& shown) {
  if (UnderWay()) return false;
  std::map<const PictureDraw*, Job*> jobOf;
  std::map<PictureSize, Job*> queued;
  for (const PictureDraw* d : draws) {
    if (d->source.w <= 0 || d->source.h <= 0) continue;
    const PictureFile& f = store.File(d->picture);
    if (!f.ok) continue;
    PictureSize key = KeyOfDraw(store, *d, f);
    if (store.Holds(key)) continue;
    Job*& job = queued[key];
    if (!job) {
      jobs_.push_back(std::make_unique<Job>());
      job = jobs_.back().get();
      job->key = key;
      job->file = &f;
    }
    jobOf[d] = job;
  }
  if (jobs_.empty()) return false;
  if (shown)
    for (const PictureDraw* d : shown())
      if (auto it = jobOf.find(d); it != jobOf.end()) it->second->shown = true;
  // The software renderer's textures are plain memory: what the disk cache holds is read
  // straight into them, with no picture held twice. Their memory is mapped on the workers first
  // (SDL zeroes what it allocates, a page fault per page), then the textures are made on this
  // thread and the workers read into them.
  std::vector<Job*> fresh;
  std::vector<size_t> sizes;
  for (auto& j : jobs_) {
    if (softwareTextures && j->file->svg && (j->entry = store.Disk().Find(j->file->bytes, j->key.w, j->key.h))) {
      direct_.push_back(j.get());
      sizes.push_back(static_cast<size_t>(j->entry->w) * j->entry->h * 4);
    } else {
      fresh.push_back(j.get());
    }
  }
  // What the frame shows first, for it to be drawn while what is hidden is still being made; the
  // biggest first then: they take longest, and one started last would hold the frame alone.
  std::stable_sort(fresh.begin(), fresh.end(), [](const Job* a, const Job* b) {
    if (a->shown != b->shown) return a->shown;
    return static_cast<long>(a->key.w) * a->key.h > static_cast<long>(b->key.w) * b->key.h;
  });
  std::stable_partition(direct_.begin(), direct_.end(), [](const Job* j) { return j->shown; });
  const size_t workers = Workers(jobs_.size());
  for (size_t i = 0; i < workers; ++i) pool_.emplace_back([this, &store] { Work(store); });
  Queue(fresh, direct_.empty());
  if (!direct_.empty()) {
    mapper_ = std::thread([this, sizes = std::move(sizes), workers] {
      if (sdlmemory::Installed()) sdlmemory::Reserve(sizes, workers);
      {
        std::lock_guard<std::mutex> hold(mutex_);
        mapped_ = true;
      }
      finished_.notify_all();
    });
  }
  return true;
}

void PictureBatch::Queue(const std::vector<Job*>& jobs, bool last) {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    queue_.insert(queue_.end(), jobs.begin(), jobs.end());
    closed_ = last;
  }
  work_.notify_all();
}

void PictureBatch::OpenDirect(PictureStore& store) {
  mapper_.join();
  std::vector<Job*> opened;
  {
    sdlmemory::MappedScope pictures;
    for (Job* j : direct_) {
      if (!OpenTexture(store.Renderer(), *j)) j->entry.reset();  // rasterised instead
      opened.push_back(j);
    }
  }
  sdlmemory::ReleaseReserve();
  direct_.clear();
  Queue(opened, true);
}

// The slow part of each job; no renderer state is touched here.
void PictureBatch::Work(PictureStore& store) {
  for (;;) {
    Job* job = nullptr;
    {
      std::unique_lock<std::mutex> hold(mutex_);
      work_.wait(hold, [&] { return !queue_.empty() || closed_; });
      if (queue_.empty()) return;
      job = queue_.front();
      queue_.pop_front();
    }
    Job& j = *job;
    if (j.tex) {
      j.read = store.Disk().Read(*j.entry, j.pixels, j.pitch);
      if (j.read)
        j.traits = ClassifyPixels(static_cast<const Uint32*>(j.pixels), j.entry->w, j.entry->h, j.pitch / 4);
      else
        j.surface = store.Rasterise(*j.file, j.key);  // a damaged entry is made (and stored) anew
    } else {
      j.surface = store.Rasterise(*j.file, j.key);
    }
    if (j.surface) j.traits = ClassifySurface(j.surface);
    {
      std::lock_guard<std::mutex> hold(mutex_);
      done_.push_back(&j);
    }
    finished_.notify_all();
  }
}

bool PictureBatch::Take(PictureStore& store) {
  if (!UnderWay()) return true;
  std::vector<Job*> done;
  bool mapped = false;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    done.swap(done_);
    mapped = mapped_;
  }
  if (mapped && !direct_.empty()) OpenDirect(store);
  for (Job* j : done) {
    ++filed_;
    if (j->tex) SDL_UnlockTexture(j->tex);
    if (j->tex && !j->read) {
      SDL_DestroyTexture(j->tex);
      j->tex = nullptr;
    }
    if (!j->tex) {
      store.Adopt(j->key.picture, j->key, j->surface, j->surface ? &j->traits : nullptr);
      j->surface = nullptr;
      continue;
    }
    Texture t;
    t.w = j->entry->w;
    t.h = j->entry->h;
    t.traits = j->traits;
    t.tex = j->tex;
    j->tex = nullptr;
    if (t.traits.flat) {
      SDL_DestroyTexture(t.tex);
      t.tex = store.FlatTexture(t.traits);
    }
    store.Keep(j->key.picture, j->key, t);
  }
  if (filed_ < jobs_.size()) return false;
  Stop();
  return true;
}

void PictureBatch::Wait(double seconds) {
  if (!UnderWay()) return;
  std::unique_lock<std::mutex> hold(mutex_);
  finished_.wait_for(hold, std::chrono::duration<double>(seconds),
                     [&] { return !done_.empty() || (mapped_ && !direct_.empty()); });
}

void LoadPictures(PictureStore& store, const std::vector<const PictureDraw*>& draws, bool softwareTextures) {
  PictureBatch batch;
  if (!batch.Start(store, draws, softwareTextures)) return;
  while (!batch.Take(store)) batch.Wait(1.0);
}

void ExpectPicture(PictureStore& store, PictureAhead& ahead, const PictureDraw& d, ReadNext* next) {
  if (d.picture.empty() || d.dest.w <= 0 || d.dest.h <= 0 || d.source.w <= 0 || d.source.h <= 0) return;
  const PictureFile& f = store.File(d.picture);
  if (!f.ok || !f.svg) return;
  PictureSize key = KeyOfDraw(store, d, f);
  if (store.Holds(key)) return store.Near(key);
  if (ahead.Asked(key)) return;
  if (next) {
    // Full this frame: asked again by the next.
    if (next->keys.count(key) || next->bytes >= ReadNext::kBytes) return;
    if (auto entry = store.Disk().Find(f.bytes, key.w, key.h)) {
      next->draws.push_back(d);
      next->keys.insert(key);
      next->bytes += static_cast<size_t>(entry->w) * static_cast<size_t>(entry->h) * 4;
      return;
    }
  }
  // A copy of the file: the job runs while the drawing thread goes on.
  ahead.Ask(key, [&store, f, key] { return store.Rasterise(f, key); });
}

void DrawnPictures(PictureStore& store, const std::vector<const PictureDraw*>& draws, std::vector<PictureSize>& keys) {
  for (const PictureDraw* d : draws) {
    if (d->source.w <= 0 || d->source.h <= 0) continue;
    const PictureFile& f = store.File(d->picture);
    if (f.ok) keys.push_back(KeyOfDraw(store, *d, f));
  }
}

void TakeAhead(PictureStore& store, PictureAhead& ahead) {
  for (auto& [key, s] : ahead.Take()) {
    if (!s || store.Holds(key)) {
      if (s) SDL_FreeSurface(s);
      continue;
    }
    store.Adopt(key.picture, key, s);
  }
}

}  // namespace dw
