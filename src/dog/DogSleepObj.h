// DogSleepObj: a spot the dog lies down on when its body walks into the spot's trigger (the dog
// bed carries the tag "dogBed" so the end of the day can find it). No behaviour of its own.
#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"

namespace dw {

class DogSleepObj : public Behaviour {
 public:
  Ref<SceneObject> exitPos;  // a standing point beside the spot; nothing reads it yet

  static void Describe(TypeBuilder<DogSleepObj>& t) { t.Field("exitPos", &DogSleepObj::exitPos); }
};

}  // namespace dw
