/*
 * Registers the sleep spots' object references by field name with the type builder; no behaviour
 * is added here.
 */
#include "dog/SleepSpots.h"

#include "platform/TypeBuilder.h"

namespace dw {

void DogSleepObj::Describe(TypeBuilder<DogSleepObj>& t) { t.Field("exitPos", &DogSleepObj::exitPos); }

void BedSleepObj::Describe(TypeBuilder<BedSleepObj>& t) {
  t.Field("bedOwner", &BedSleepObj::bedOwner).Field("exitPos", &BedSleepObj::exitPos);
}

}  // namespace dw
