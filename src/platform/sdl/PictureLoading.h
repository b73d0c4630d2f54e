// PictureLoading: pictures made on worker threads, the slow part (reading the disk cache or
// rasterising) off the drawing thread. The first frame of a scene asks for dozens of pictures at
// once; a window's renderer also makes the pictures it expects soon between frames (PictureAhead).
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/Renderer.h"
#include "platform/sdl/PictureAhead.h"
#include "platform/sdl/PictureStore.h"

namespace dw {

// The pictures a frame lacks, made on workers while the drawing thread goes on; what is finished
// is filed in the store on the drawing thread (Take). With SDL's software renderer
// (`softwareTextures`) what the disk cache holds is read straight into texture memory.
class PictureBatch {
 public:
  PictureBatch();
  ~PictureBatch();  // waits for the workers; what was not taken is freed
  PictureBatch(const PictureBatch&) = delete;
  PictureBatch& operator=(const PictureBatch&) = delete;

  // Starts making every texture the draws will ask for that the store does not hold yet; false
  // (and nothing started) when it holds them all. Only when no batch is under way. `shown`, asked
  // only when something is lacking, names the draws the frame shows: their pictures come first.
  using Shown = std::function<std::vector<const PictureDraw*>()>;
  bool Start(PictureStore& store, const std::vector<const PictureDraw*>& draws, bool softwareTextures,
             const Shown& shown = {});
  // Files in the store what the workers have finished; true once the whole batch is filed (and at
  // once when there is none).
  bool Take(PictureStore& store);
  // Waits until a worker finishes a picture not taken yet, at most `seconds`.
  void Wait(double seconds);
  bool UnderWay() const { return !jobs_.empty(); }

  struct Job;

 private:
  void Work(PictureStore& store);
  // Locks the textures the disk cache's pictures are read into, and lets the workers read them.
  void OpenDirect(PictureStore& store);
  void Queue(const std::vector<Job*>& jobs, bool last);
  void Stop();

  std::vector<std::unique_ptr<Job>> jobs_;
  std::vector<Job*> direct_;  // waiting for their memory to be mapped
  size_t filed_ = 0;
  std::mutex mutex_;
  std::condition_variable work_, finished_;
  // Under the mutex:
  std::deque<Job*> queue_;
  bool closed_ = false;     // nothing more is queued
  bool mapped_ = false;     // the direct jobs' memory is mapped
  std::vector<Job*> done_;  // finished, not taken yet
  std::thread mapper_;
  std::vector<std::thread> pool_;
};

// Makes every texture the given draws will ask for that the store does not hold yet, before
// returning.
void LoadPictures(PictureStore& store, const std::vector<const PictureDraw*>& draws, bool softwareTextures);

// Pictures expected soon that the disk cache holds, read at the next frame straight into their
// textures (SDL's software renderer): made ahead, each would pass through a surface of its own, the
// picture held twice while its texture is made. A frame reads at most kBytes of them, beyond one;
// what is left is asked for again by the frames after.
struct ReadNext {
  static constexpr size_t kBytes = size_t(4) << 20;
  std::vector<PictureDraw> draws;
  std::set<PictureSize> keys;
  size_t bytes = 0;
};

// Asks `ahead` for a picture drawn as `d` that the store does not hold (SVG only: bitmaps are read
// at once), or keeps the one it holds from going idle. With `next`, one the disk cache holds is
// left to it instead. The store must outlive the job.
void ExpectPicture(PictureStore& store, PictureAhead& ahead, const PictureDraw& d, ReadNext* next = nullptr);
// Adds to `keys` the picture and pixel size of each of the draws, as the store files them.
void DrawnPictures(PictureStore& store, const std::vector<const PictureDraw*>& draws, std::vector<PictureSize>& keys);
// Files the pictures made ahead that are still wanted.
void TakeAhead(PictureStore& store, PictureAhead& ahead);

}  // namespace dw
