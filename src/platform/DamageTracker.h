// DamageTracker: which parts of the screen a frame must redraw, given the frame before.
//
// A frame is a list of drawing commands, each known by a hash of everything that decides its
// pixels and by the screen rectangle it can touch. What differs from the last frame (a command
// added, gone or changed) damages its rectangle in both frames; everything else is already on the
// back buffer. Scenery that stands still costs nothing, and a walking dog costs two dog-sized
// rectangles. A resize, a change of order, or damage over most of the screen asks for a full redraw.
//
// When the camera moves, the scenery moves by whole pixels on screen. A command that says how it
// moves (its look without its place, and the whole pixel it lands on) lets the tracker find the
// shift most of the frame moved by: the last frame's pixels are then moved by it, and only what
// did not move with it, and the strip the shift uncovers, is redrawn.
#pragma once
#include <cstdint>
#include <vector>

namespace dw {

struct DamageRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
};

DamageRect Intersect(const DamageRect& a, const DamageRect& b);

// How a command's pixels follow a shift of the whole screen.
struct Motion {
  enum class Kind {
    FIXED,   // its pixels may change when it moves (rotated, stretched across an edge, clipped...)
    SHIFTS,  // moved by whole pixels, it paints the same pixels moved by as much
    COVERS,  // the same colour on every pixel of the screen, wherever it stands
  } kind = Kind::FIXED;
  uint64_t look = 0;  // everything that decides its pixels but its place
  int x = 0, y = 0;   // SHIFTS: the whole pixel it is placed at
};

class DamageTracker {
 public:
  struct Result {
    bool full = true;
    std::vector<DamageRect> rects;  // when not full: disjoint enough to redraw one by one
    // When not full: the last frame's pixels move by this much first (what it uncovers is among
    // the rects).
    int shiftX = 0, shiftY = 0;
  };

  void Begin(int width, int height);
  void Add(uint64_t hash, const DamageRect& bounds, const Motion& motion = {});
  // Compares with the previous frame and makes this frame the one the next is compared with.
  // `mayShift`: the caller can move the last frame's pixels, so a shift may be asked for.
  Result End(bool mayShift = false);
  // The next frame is drawn whole (the back buffer was lost).
  void Invalidate() { valid_ = false; }

 private:
  struct Command {
    uint64_t hash;
    DamageRect bounds;
    Motion motion;
  };
  // The damage between the two frames when the old one's pixels are moved by (dx, dy); false when
  // the kept commands would stack in another order.
  bool DamageFor(int dx, int dy, std::vector<DamageRect>& damage) const;
  // The shift most of the frame's area moved by, when some of it moved.
  bool LikelyShift(int& dx, int& dy) const;
  std::vector<Command> previous_, current_;
  int width_ = 0, height_ = 0, previousWidth_ = -1, previousHeight_ = -1;
  bool valid_ = false;
};

}  // namespace dw
