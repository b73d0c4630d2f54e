/*
 * Gives the listed objects one fixed flag on entry; leaving does not undo it, and empty references
 * are skipped.
 */
#include "dog/ToggleVolume.h"

#include "platform/TypeBuilder.h"

namespace dw {

void ToggleVolume::Describe(TypeBuilder<ToggleVolume>& t) {
  t.Field("triggerList", &ToggleVolume::triggerList).Field("triggerActive", &ToggleVolume::triggerActive);
}

void ToggleVolume::TriggerEntered(const Contact&) {
  for (auto& o : triggerList)
    if (o) o->SetActive(triggerActive);
}

}  // namespace dw
