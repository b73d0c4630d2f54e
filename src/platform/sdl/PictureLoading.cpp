#include "platform/sdl/PictureLoading.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <set>
#include <thread>

#include "platform/sdl/SdlMemory.h"

namespace dw {

namespace {

struct Job {
  PictureSize key;
  const PictureFile* file = nullptr;
  // Reading straight into a locked texture:
  std::optional<RasterCache::Entry> entry;
  SDL_Texture* tex = nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  bool read = false;
  PictureTraits traits;
  // Or a surface made on the way:
  SDL_Surface* surface = nullptr;
};

size_t Workers(size_t jobs) {
  return std::min<size_t>(std::max<size_t>(jobs, 1), std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8));
}

// Locks a texture of the size of the cached entry found for the job, for the job to read into;
// false when there is none or it cannot.
bool OpenDirect(SDL_Renderer* renderer, Job& j) {
  if (!j.entry) return false;
  j.tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, j.entry->w, j.entry->h);
  if (j.tex && SDL_LockTexture(j.tex, nullptr, &j.pixels, &j.pitch) == 0) return true;
  if (j.tex) SDL_DestroyTexture(j.tex);
  j.tex = nullptr;
  return false;
}

// The slow part of each job on worker threads (no renderer state is touched there), then the
// textures on this one.
void RunJobs(PictureStore& store, const std::vector<Job*>& batch) {
  if (batch.empty()) return;
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < batch.size();) {
      Job& j = *batch[i];
      if (j.tex) {
        j.read = store.Disk().Read(*j.entry, j.pixels, j.pitch);
        if (j.read)
          j.traits = ClassifyPixels(static_cast<const Uint32*>(j.pixels), j.entry->w, j.entry->h, j.pitch / 4);
      } else {
        j.surface = store.Rasterise(*j.file, j.key);
      }
    }
  };
  std::vector<std::thread> pool;
  for (size_t i = 1; i < Workers(batch.size()); ++i) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  for (Job* j : batch) {
    if (!j->tex) {
      store.Adopt(j->key.picture, j->key, j->surface);
      continue;
    }
    SDL_UnlockTexture(j->tex);
    if (!j->read) {
      // A damaged entry: rasterised again (and stored whole) like a missing one.
      SDL_DestroyTexture(j->tex);
      store.Adopt(j->key.picture, j->key, store.Rasterise(*j->file, j->key));
      continue;
    }
    Texture t;
    t.w = j->entry->w;
    t.h = j->entry->h;
    t.traits = j->traits;
    t.tex = j->tex;
    if (t.traits.flat) {
      SDL_DestroyTexture(j->tex);
      t.tex = store.FlatTexture(t.traits);
    }
    store.Keep(j->key.picture, j->key, t);
  }
}

}  // namespace

void LoadPictures(PictureStore& store, const std::vector<const PictureDraw*>& draws, bool softwareTextures) {
  std::vector<Job> jobs;
  std::set<PictureSize> queued;
  for (const PictureDraw* d : draws) {
    if (d->source.w <= 0 || d->source.h <= 0) continue;
    const PictureFile& f = store.File(d->picture);
    if (!f.ok) continue;
    PictureSize key = store.KeyFor(d->picture, f, FullSide(d->dest.w, d->source.w), FullSide(d->dest.h, d->source.h));
    if (store.Holds(key) || !queued.insert(key).second) continue;
    Job job;
    job.key = key;
    job.file = &f;
    jobs.push_back(std::move(job));
  }
  // One picture alone is made on the spot by the store when drawn, unless its pixels can go
  // straight into a software texture.
  if (jobs.empty() || (jobs.size() == 1 && !softwareTextures)) return;
  // The software renderer's textures are plain memory: what the disk cache holds is read
  // straight into them, all at once, with no picture held twice.
  std::vector<Job*> direct, fresh;
  std::vector<size_t> sizes;
  for (Job& j : jobs)
    if (softwareTextures && j.file->svg && (j.entry = store.Disk().Find(j.file->bytes, j.key.w, j.key.h)))
      sizes.push_back(static_cast<size_t>(j.entry->w) * j.entry->h * 4);
  // Their memory is mapped on the workers, so the page faults are not all taken here.
  if (sdlmemory::Installed()) sdlmemory::Reserve(sizes, Workers(sizes.size()));
  {
    sdlmemory::MappedScope pictures;
    for (Job& j : jobs) (OpenDirect(store.Renderer(), j) ? direct : fresh).push_back(&j);
  }
  sdlmemory::ReleaseReserve();
  RunJobs(store, direct);
  // Pictures rasterised anew pass through a surface: one per worker at a time, so few wait for
  // their textures at once.
  const size_t batch = Workers(fresh.size());
  for (size_t from = 0; from < fresh.size(); from += batch)
    RunJobs(store, {fresh.begin() + static_cast<long>(from),
                    fresh.begin() + static_cast<long>(std::min(fresh.size(), from + batch))});
}

void ExpectPicture(PictureStore& store, PictureAhead& ahead, const PictureDraw& d) {
  if (d.picture.empty() || d.dest.w <= 0 || d.dest.h <= 0 || d.source.w <= 0 || d.source.h <= 0) return;
  const PictureFile& f = store.File(d.picture);
  if (!f.ok || !f.svg) return;
  PictureSize key = store.KeyFor(d.picture, f, FullSide(d.dest.w, d.source.w), FullSide(d.dest.h, d.source.h));
  if (store.Holds(key) || ahead.Asked(key)) return;
  // A copy of the file: the job runs while the drawing thread goes on.
  ahead.Ask(key, [&store, f, key] { return store.Rasterise(f, key); });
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
