/*
 * Skips its first update, then asks the controller for musicTrack and deactivates itself; without
 * a controller the request is dropped, not kept for later.
 */
#include "shell/MusicRequest.h"

#include "platform/SceneObject.h"
#include "platform/TypeBuilder.h"

namespace dw {

void MusicRequest::Describe(TypeBuilder<MusicRequest>& t) {
  t.Field("musicTrack", &MusicRequest::musicTrack).Field("musicTrackNight", &MusicRequest::musicTrackNight);
}

void MusicRequest::FrameUpdate() {
  if (waitFrame) {
    waitFrame = false;
    return;
  }
  if (auto& hud = HudGroupObj::staticThis) hud->PlayMusic(musicTrack);
  Object().SetActive(false);
}

}  // namespace dw
