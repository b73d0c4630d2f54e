// MoodChangeFloat: the "+5" or "-1" that rises from the mood meter and fades whenever the level
// changes, with a bright sound for a gain and a low one for a loss, so a player learns by eye and
// ear what pleased the household. The meter calls Show with the change it actually made.
#pragma once
#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace dw {

class TextLabel;
class UiRect;

class MoodChangeFloat : public Behaviour {
 public:
  Ref<TextLabel> label;  // on the same object or a child: shows the change
  float seconds = 1.4f;  // from appearing to gone
  float rise = 44;       // reference pixels it climbs over that time
  Color gainColor{0.18f, 0.55f, 0.2f, 1};
  Color lossColor{0.75f, 0.2f, 0.15f, 1};
  std::string gainClip = "mood-up.ogg";
  std::string lossClip = "mood-down.ogg";

  static void Describe(TypeBuilder<MoodChangeFloat>& t);
  void Created() override;
  void FrameUpdate() override;
  // A change of 0 shows nothing. A change of the same sign while the last one is still young
  // adds to it ("+5" then "+5" reads "+10") rather than flickering between two numbers.
  void Show(int change);
  int Shown() const { return shown_; }
  bool Showing() const { return shown_ != 0; }

 private:
  void Place();
  Vec2 home_{};
  bool homeTaken_ = false;
  int shown_ = 0;
  float age_ = 0;
};

}  // namespace dw
