#include "shell/HudGroupObj.h"

namespace dw {

void HudGroupObj::Describe(TypeBuilder<HudGroupObj>& t) {
  t.Field("dayClock", &HudGroupObj::dayClock).Field("emotionObj", &HudGroupObj::emotionObj);
}

void HudGroupObj::ResetStatics() { staticThis.Reset(); }

void HudGroupObj::PlayMusic(MUSIC_TYPE) {}
void HudGroupObj::StopMusic() {}
void HudGroupObj::UpdateAmbientSounds() {}
void HudGroupObj::ToggleTrickMenu(bool) {}
void HudGroupObj::PlaySound(AUDIO_CLIP_TYPE, float) {}
void HudGroupObj::PlaySoundDogBarkSingle() {}
void HudGroupObj::PlaySoundGrabItem(ITEM_TYPE) {}
void HudGroupObj::PlaySoundDropItem(ITEM_TYPE) {}

}  // namespace dw
