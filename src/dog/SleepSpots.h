// Sleep spots: the dog's (DogSleepObj; its own bed is tagged "dogBed") and the NPCs' beds
// (BedSleepObj, whose exitPos is where the sleeper stands after getting up). Data only: the dog and
// the characters read them.
#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"

namespace dw {

class DogSleepObj : public Behaviour {
 public:
  Ref<SceneObject> exitPos;
  static void Describe(TypeBuilder<DogSleepObj>& t) { t.Field("exitPos", &DogSleepObj::exitPos); }
};

class BedSleepObj : public Behaviour {
 public:
  Ref<SceneObject> bedOwner;
  Ref<SceneObject> exitPos;
  static void Describe(TypeBuilder<BedSleepObj>& t) {
    t.Field("bedOwner", &BedSleepObj::bedOwner).Field("exitPos", &BedSleepObj::exitPos);
  }
};

}  // namespace dw
