// SoundCaptions: with captions on (Settings::captions), every sound the game plays is named in a
// short line ("[door opens]", CaptionTexts.h) on a dark strip at the top of the screen (below the
// HUD's clock and mood panels, which it never hides), or at the bottom where a control lies under
// the top, or wherever it covers the least of them. A line stays
// `seconds` of real time (menus stand the game clock still), the newest last, at most as many as
// the strip has lines; a sound heard again while its line is up renews that line instead.
//
// It lives on the controller's template in a canvas of its own above the HUD, so captions show on
// the menus and stories too, and it hears every clip a channel starts (Audio::onStart, set by the controller before its
// first sound).
#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace dw {

class TextLabel;

class SoundCaptions : public Behaviour {
 public:
  Ref<SceneObject> strip;             // the dark strip, shown while a line is up
  std::vector<Ref<TextLabel>> lines;  // its lines, top to bottom
  float seconds = 2.5f;               // real seconds a line stays
  float margin = 12;                  // reference pixels between the strip and the screen's edge
  float padding = 8;                  // reference pixels above the first line and below the last

  static void Describe(TypeBuilder<SoundCaptions>& t);
  static void ResetStatics() { heard_.clear(); }
  void Created() override;
  void LateFrameUpdate() override;

  // The caption of a clip just started, when captions are on.
  static void Heard(const std::string& clip);
  // The lines up now, oldest first (the probe's `captions`).
  static std::vector<std::string> Showing();

 private:
  void Place();
  float BelowHudPanels(float left, float right) const;
  float fullHeight_ = 0;  // the strip's authored height, for all its lines
  struct Line {
    std::string text;
    float age = 0;
  };
  static inline std::vector<Line> heard_;
};

}  // namespace dw
