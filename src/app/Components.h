// The one explicit list of every component class the scene files may name.
#pragma once

namespace dw {
class TypeRegistry;
void RegisterComponents(TypeRegistry& registry);
}  // namespace dw
