// CommandRecorder: a frame's drawing calls kept as DrawCommands, each with the pixels it may touch,
// for FrameReplay to draw only where the frame differs from the one before.
#pragma once
#include <optional>
#include <vector>

#include "platform/DamageTracker.h"
#include "platform/DrawCommand.h"
#include "platform/Renderer.h"
#include "platform/sdl/SdlTarget.h"
#include "platform/sdl/TextStore.h"

namespace dw {

class CommandRecorder {
 public:
  // Texts are made while recording: their size decides what they touch.
  CommandRecorder(const SdlTarget& target, TextStore& texts) : target_(target), texts_(texts) {}

  void SetClip(const PixelRect* r);
  void Clear(Color c);
  void Fill(const PixelRect& r, Color c);
  void Picture(const PictureDraw& d);
  void Text(const TextDraw& d);

  const std::vector<DrawCommand>& Commands() const { return commands_; }
  DamageTracker& Damage() { return damage_; }
  // Starts the next frame's record (the damage tracker keeps this one to compare with).
  void Reset();

 private:
  // Adds a command to the frame and to its damage (none that touches nothing); the first of a
  // frame starts it.
  void Record(DrawCommand c);

  const SdlTarget& target_;
  TextStore& texts_;
  std::optional<DamageRect> clip_;
  std::vector<DrawCommand> commands_;
  DamageTracker damage_;
};

}  // namespace dw
