// DoorObj: a door whose trigger area takes the dog to another scene, and the arrival point of the
// matching door in that scene (both doors of a pair carry the same tag).
#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace dw {

class DoorObj : public Behaviour {
 public:
  Ref<SceneObject> openDoorArt;  // the open-door picture; nothing switches it
  Ref<SceneObject> doorExitPos;  // where the dog arrives through the matching door
  std::string nextScene;
  // The pending crossing, read and cleared by the controller's scene-loaded handler.
  static inline std::string tagDoorExit;
  static inline bool doorLoad = false;
  // Seconds this door has been running: a door only works after timeOpenMove, so a dog that
  // arrives standing in it does not bounce straight back.
  float timerOpen = 0;
  float timeOpenMove = 2;

  static void Describe(TypeBuilder<DoorObj>& t);
  static void ResetStatics();

  void FrameUpdate() override;
  void TriggerEntered(const Contact& other) override;
};

}  // namespace dw
