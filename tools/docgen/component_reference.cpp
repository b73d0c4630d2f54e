// Prints the component reference (docs/components.md) from the registered components.
#include <iostream>

#include "app/ComponentReference.h"
#include "app/Components.h"
#include "platform/TypeRegistry.h"

int main() {
  dw::RegisterComponents(dw::TypeRegistry::Instance());
  std::cout << dw::ComponentReferenceMarkdown(dw::TypeRegistry::Instance());
  return 0;
}
