// What every menu button does besides its own work: the select sound, and loading a scene by name.
// The controller may be absent (a menu scene opened on its own in a test); then there is no sound.
#pragma once
#include <string>

#include "platform/World.h"
#include "shell/HudGroupObj.h"

namespace dw::menu {

inline void PlaySound(HudGroupObj::AUDIO_CLIP_TYPE kind) {
  if (HudGroupObj::staticThis) HudGroupObj::staticThis->PlaySound(kind, 1);
}
inline void SelectSound() { PlaySound(HudGroupObj::AUDIO_CLIP_TYPE::MENU_SELECT); }
inline void Load(const std::string& sceneName) { World::Current().RequestLoad(sceneName); }

}  // namespace dw::menu
