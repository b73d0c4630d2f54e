// MusicRequest: a scene asks the controller once for a music track. It waits one frame first, so
// in a gameplay scene it asks in the same frame as the controller's level restore, after it.
#pragma once
#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "shell/HudGroupObj.h"

namespace dw {

class MusicRequest : public Behaviour {
 public:
  HudGroupObj::MUSIC_TYPE musicTrack = HudGroupObj::MUSIC_TYPE::NO_SOUND;
  HudGroupObj::MUSIC_TYPE musicTrackNight = HudGroupObj::MUSIC_TYPE::NO_SOUND;  // set in scenes, not used

  static void Describe(TypeBuilder<MusicRequest>& t);
  void FrameUpdate() override;

 private:
  bool waitFrame = true;  // never set again: switched on a second time, it asks at once
};

}  // namespace dw
