// Every component class, engine and game, registered by the name scene files use. Keep this the
// only list: static libraries drop self-registering globals, so nothing registers itself.
#include "app/Components.h"

#include "platform/TypeRegistry.h"
#include "platform/diagnostics/LifecycleLogger.h"

namespace dw {

void RegisterComponents(TypeRegistry& r) {
  // Engine
  r.Register<LifecycleLogger>("LifecycleLogger");
  // Game
}

}  // namespace dw
