// DamageTracker: which parts of the screen a frame must redraw, given the frame before.
//
// A frame is a list of drawing commands, each known by a hash of everything that decides its
// pixels and by the screen rectangle it can touch. What differs from the last frame (a command
// added, gone or changed) damages its rectangle in both frames; everything else is already on the
// back buffer. Scenery that stands still costs nothing, and a walking dog costs two dog-sized
// rectangles. A resize, a change of order, or damage over most of the screen asks for a full redraw.
#pragma once
#include <cstdint>
#include <vector>

namespace dw {

struct DamageRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
};

DamageRect Intersect(const DamageRect& a, const DamageRect& b);

class DamageTracker {
 public:
  struct Result {
    bool full = true;
    std::vector<DamageRect> rects;  // when not full: disjoint enough to redraw one by one
  };

  void Begin(int width, int height);
  void Add(uint64_t hash, const DamageRect& bounds);
  // Compares with the previous frame and makes this frame the one the next is compared with.
  Result End();
  // The next frame is drawn whole (the back buffer was lost).
  void Invalidate() { valid_ = false; }

 private:
  struct Command {
    uint64_t hash;
    DamageRect bounds;
  };
  std::vector<Command> previous_, current_;
  int width_ = 0, height_ = 0, previousWidth_ = -1, previousHeight_ = -1;
  bool valid_ = false;
};

}  // namespace dw
