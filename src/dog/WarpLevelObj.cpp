/*
 * Turns a trigger entry into a save followed by a scene change.
 */
#include "dog/WarpLevelObj.h"

#include "dog/DoorObj.h"
#include "persistence/SaveSystem.h"
#include "platform/Log.h"
#include "platform/TypeBuilder.h"
#include "platform/World.h"

namespace dw {

void WarpLevelObj::Describe(TypeBuilder<WarpLevelObj>& t) {
  t.Field("nextScene", &WarpLevelObj::nextScene).Field("warpInPoint", &WarpLevelObj::warpInPoint);
}

void WarpLevelObj::TriggerEntered(const Contact& other) {
  Log::Write(Object().Name() + " on trigger enter " + (other.object ? other.object->Name() : std::string("null")));
  // These static door fields outlive this object and so carry the arrival tag across the load;
  // without a warpInPoint the tag is empty.
  DoorObj::doorLoad = true;
  DoorObj::tagDoorExit = warpInPoint ? warpInPoint->Tag() : std::string();
  SaveSystem::SaveDataCurrentLevel();
  World::Current().RequestLoad(nextScene);
}

}  // namespace dw
