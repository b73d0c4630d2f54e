// The game's part of a headless probe line: clock, controller, dog, NPCs, audio.
#pragma once
#include <nlohmann/json.hpp>

namespace dw {
nlohmann::json GameProbe();
}  // namespace dw
