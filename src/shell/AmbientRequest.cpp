/*
 * Hands a scene's chosen ambient loop to the controller's PlayAmbient.
 */
#include "shell/AmbientRequest.h"

#include "platform/SceneObject.h"
#include "platform/TypeBuilder.h"

namespace dw {

void AmbientRequest::Describe(TypeBuilder<AmbientRequest>& t) {
  t.Field("ambientTrack", &AmbientRequest::ambientTrack).Field("ambientTrackNight", &AmbientRequest::ambientTrackNight);
}

void AmbientRequest::FrameUpdate() {
  if (auto& hud = HudGroupObj::staticThis) hud->PlayAmbient(ambientTrack);
  // Reached without a controller too, so the request is not retried next frame.
  Object().SetActive(false);
}

}  // namespace dw
