/*
 * Shows a mood change as a signed number that climbs and fades. Show sets the number, restarts its
 * age and activates the object; FrameUpdate then ages it, and Place derives position and alpha
 * from that age. At the end the object switches itself off.
 */
#include "time/MoodChangeFloat.h"

#include <algorithm>
#include <string>

#include "menus/OptionsMenu.h"
#include "persistence/Settings.h"
#include "platform/Audio.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/TypeBuilder.h"
#include "platform/Ui.h"
#include "shell/HudGroupObj.h"

namespace dw {

void MoodChangeFloat::Describe(TypeBuilder<MoodChangeFloat>& t) {
  t.Field("label", &MoodChangeFloat::label)
      .Field("seconds", &MoodChangeFloat::seconds)
      .Field("rise", &MoodChangeFloat::rise)
      .Field("gainColor", &MoodChangeFloat::gainColor)
      .Field("lossColor", &MoodChangeFloat::lossColor)
      .Field("gainClip", &MoodChangeFloat::gainClip)
      .Field("lossClip", &MoodChangeFloat::lossClip);
}

void MoodChangeFloat::Created() {
  // The resting offset is taken once, so each placement starts from it and climbs never add up.
  if (auto r = Object().Get<UiRect>()) {
    home_ = r->offset;
    homeTaken_ = true;
  }
}

void MoodChangeFloat::Show(int change) {
  if (change == 0) return;
  bool young = shown_ != 0 && age_ < seconds * 0.5f;
  bool sameSign = (shown_ > 0) == (change > 0);
  shown_ = young && sameSign ? shown_ + change : change;
  age_ = 0;
  if (label) {
    label->text = (shown_ > 0 ? "+" : "") + std::to_string(shown_);
    label->color = shown_ > 0 ? gainColor : lossColor;
  }
  Object().SetActive(true);
  // Must follow the colour assignment, since Place sets the alpha that the new colour has just
  // overwritten.
  Place();
  auto& hud = HudGroupObj::staticThis;
  const std::string& clip = change > 0 ? gainClip : lossClip;
  if (hud && hud->audioSource && OptionsMenu::sfxVolumeOn && !clip.empty()) hud->audioSource->PlayOnce(clip, 1.0f);
}

void MoodChangeFloat::FrameUpdate() {
  if (shown_ == 0) return;
  age_ += Time::Delta();
  if (age_ >= seconds) {
    shown_ = 0;
    age_ = 0;
    // With the age back at 0, this returns the label to its resting place before it is hidden.
    Place();
    Object().SetActive(false);
    return;
  }
  Place();
}

void MoodChangeFloat::Place() {
  // The climb slows towards the end: halfway through, a rise of 44 has already covered 33.
  float u = seconds > 0 ? std::clamp(age_ / seconds, 0.0f, 1.0f) : 1.0f;
  // With reduced motion the number stands where it appears and only fades.
  const float climb = Settings::reducedMotion ? 0 : rise * (1 - (1 - u) * (1 - u));
  if (auto r = Object().Get<UiRect>(); r && homeTaken_) r->offset = {home_.x, home_.y - climb};
  // Full strength for the first half so it can be read, then gone by the end.
  if (label) label->color.a = u < 0.5f ? 1.0f : 1.0f - (u - 0.5f) * 2;
}

}  // namespace dw
