// The component type registry with the JSON library it reads scene files with. Component .cpp
// files need only platform/TypeBuilder.h; this is for the loader, custom field codecs that read
// JSON, and tools.
#pragma once
#include <nlohmann/json.hpp>

#include "platform/TypeBuilder.h"
