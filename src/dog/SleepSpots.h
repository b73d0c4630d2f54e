// Sleep spots: the dog's (DogSleepObj; its own bed is tagged "dogBed") and the NPCs' beds
// (BedSleepObj, whose exitPos is where the sleeper stands after getting up). Data only: the dog and
// the characters read them.
#pragma once
#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace dw {

class DogSleepObj : public Behaviour {
 public:
  Ref<SceneObject> exitPos;
  static void Describe(TypeBuilder<DogSleepObj>& t);
};

class BedSleepObj : public Behaviour {
 public:
  Ref<SceneObject> bedOwner;
  Ref<SceneObject> exitPos;
  static void Describe(TypeBuilder<BedSleepObj>& t);
};

}  // namespace dw
