// CommandRecorder: a frame's drawing calls kept as DrawCommands, each with the pixels it may touch,
// for FrameReplay to draw only where the frame differs from the one before.
#pragma once
#include <optional>
#include <vector>

#include "platform/DamageTracker.h"
#include "platform/DrawCommand.h"
#include "platform/Renderer.h"
#include "platform/sdl/TextPictures.h"

namespace dw {

class CommandRecorder {
 public:
  // Texts are made while recording: their size decides what they touch.
  explicit CommandRecorder(TextPictures& texts) : texts_(texts) {}

  void SetClip(const PixelRect* r);
  void Clear(Color c);
  void Fill(const PixelRect& r, Color c);
  void Picture(const PictureDraw& d);
  void Text(const TextDraw& d);

  const std::vector<DrawCommand>& Commands() const { return commands_; }
  // The frame's damage, told how each command follows the camera (see DamageTracker), once its
  // pictures are loaded.
  DamageTracker& Damage() { return damage_; }
  template <class MotionOf>
  DamageTracker::Result CompareWithLast(int w, int h, bool mayShift, MotionOf&& motionOf) {
    damage_.Begin(w, h);
    for (auto& c : commands_) damage_.Add(HashOf(c), c.bounds, motionOf(c));
    return damage_.End(mayShift);
  }
  // Starts the next frame's record (the damage tracker keeps this one to compare with).
  void Reset();

 private:
  // Adds a command to the frame (none that touches nothing).
  void Record(DrawCommand c);

  TextPictures& texts_;
  std::optional<DamageRect> clip_;
  std::vector<DrawCommand> commands_;
  DamageTracker damage_;
};

}  // namespace dw
