// AmbientRequest: a scene asks the controller once for an ambient loop, at its first frame.
#pragma once
#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "shell/HudGroupObj.h"

namespace dw {

class AmbientRequest : public Behaviour {
 public:
  HudGroupObj::AMBIENT_TYPE ambientTrack = HudGroupObj::AMBIENT_TYPE::NO_SOUND;
  HudGroupObj::AMBIENT_TYPE ambientTrackNight = HudGroupObj::AMBIENT_TYPE::NO_SOUND;  // set in scenes, not used

  static void Describe(TypeBuilder<AmbientRequest>& t);
  void FrameUpdate() override;
};

}  // namespace dw
