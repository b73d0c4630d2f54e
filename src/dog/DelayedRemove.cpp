/*
 * Adds up frame time and, past two seconds, switches both objects off; without a target it keeps
 * running and hides nothing.
 */
#include "dog/DelayedRemove.h"

#include "platform/Time.h"
#include "platform/TypeBuilder.h"

namespace dw {

void DelayedRemove::Describe(TypeBuilder<DelayedRemove>& t) { t.Field("removeMe", &DelayedRemove::removeMe); }

void DelayedRemove::FrameUpdate() {
  currentStateTime += Time::Delta();
  if (currentStateTime > 2.0f && removeMe) {
    removeMe->SetActive(false);
    Object().SetActive(false);
  }
}

}  // namespace dw
