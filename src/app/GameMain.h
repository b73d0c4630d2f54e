// The dogweek program: the command line, the component list, then the desktop game or (with
// --headless) the runner. src/app/main.cpp is the game's; the test build's runner calls it with
// its own test-only parts and probe fields added.
#pragma once
#include <nlohmann/json.hpp>

namespace dw {

class TypeRegistry;

struct GameMainExtras {
  void (*registerParts)(TypeRegistry&) = nullptr;     // after the game's own list
  void (*addProbeFields)(nlohmann::json&) = nullptr;  // after the game's part of each probe line
};

int GameMain(int argc, char** argv, const GameMainExtras& extras = {});

}  // namespace dw
