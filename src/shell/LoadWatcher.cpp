/*
 * Polls two described references each frame, deactivating its own object when both have started.
 */
#include "shell/LoadWatcher.h"

#include "npc/GrantNPC.h"
#include "npc/IrisNPC.h"
#include "platform/TypeBuilder.h"

namespace dw {

void LoadWatcher::Describe(TypeBuilder<LoadWatcher>& t) {
  t.Field("irisNPC", &LoadWatcher::irisNPC).Field("grantNPC", &LoadWatcher::grantNPC);
}

void LoadWatcher::FrameUpdate() {
  // While either reference is unset the object stays on; IsSet is tested before dereferencing.
  if (irisNPC.IsSet() && grantNPC.IsSet() && irisNPC->StartCalled() && grantNPC->StartCalled())
    Object().SetActive(false);
}

}  // namespace dw
