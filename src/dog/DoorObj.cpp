/*
 * Times how long the door has run and, on a late enough contact, records the crossing in static
 * fields, saves, and requests the next scene.
 */
#include "dog/DoorObj.h"

#include "persistence/SaveSystem.h"
#include "platform/Time.h"
#include "platform/TypeBuilder.h"
#include "platform/World.h"

namespace dw {

void DoorObj::Describe(TypeBuilder<DoorObj>& t) {
  t.Field("openDoorArt", &DoorObj::openDoorArt)
      .Field("doorExitPos", &DoorObj::doorExitPos)
      .Field("nextScene", &DoorObj::nextScene)
      .Field("timeOpenMove", &DoorObj::timeOpenMove);
}

void DoorObj::ResetStatics() {
  tagDoorExit.clear();
  doorLoad = false;
}

void DoorObj::FrameUpdate() { timerOpen += Time::Delta(); }

void DoorObj::TriggerEntered(const Contact&) {
  // With the default of 2, a contact at 1.5 seconds is ignored.
  if (timerOpen <= timeOpenMove) return;
  doorLoad = true;
  tagDoorExit = Object().Tag();
  SaveSystem::SaveDataCurrentLevel();
  World::Current().RequestLoad(nextScene);
}

}  // namespace dw
