// The component reference for content authors, generated from the registry so that it always
// lists every component, field and operation the scene loader accepts.
#pragma once
#include <string>

namespace dw {
class TypeRegistry;
std::string ComponentReferenceMarkdown(const TypeRegistry& registry);
}  // namespace dw
