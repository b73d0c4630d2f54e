// Feeds arbitrary text to the scene loader as a scene and its templates, builds it into a world
// and runs a few frames. The input is the scene's JSON, then any number of templates, each
// after a line "@@ NAME" (a name of the shipped templates replaces that template):
//
//   { "objects": [ { "template": "Lamp" } ] }
//   @@ Lamp
//   { "name": "Lamp", "children": [ ... ] }
//
// A refusal (SceneError) is the expected answer to broken content; anything else that escapes,
// and any sanitizer report, is a fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "Parts.h"
#include "app/Components.h"
#include "app/GameLayers.h"
#include "dog/DoorObj.h"
#include "dog/PickupObj.h"
#include "dog/PlayerDog.h"
#include "menus/OptionsMenu.h"
#include "npc/GrantNPC.h"
#include "npc/IrisNPC.h"
#include "persistence/SaveSystem.h"
#include "platform/Animation.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/SceneLoader.h"
#include "platform/Screen.h"
#include "platform/Storage.h"
#include "platform/Strings.h"
#include "platform/Systems.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "shell/HudGroupObj.h"
#include "time/ClockReal.h"
#include "time/DayClock.h"
#include "time/EmotionHUDObj.h"
#include "tricks/TrickGame.h"

namespace {
using namespace dw;
namespace fs = std::filesystem;

constexpr int kFrames = 4;
const std::string kSceneDir = "/fuzz-input";

std::string g_assets;

// Each input starts from the state a fresh game has, so a finding replays on its own.
void ResetStatics() {
  Time::ResetStatics();
  Input::ResetStatics();
  Random::ResetStatics();
  Screen::ResetStatics();
  AnimationController::ResetStatics();
  Audio::ResetStatics();
  Physics::ResetStatics();
  Layers::ResetStatics();
  Application::ResetStatics();
  HudGroupObj::ResetStatics();
  PlayerDog::ResetStatics();
  TrickGame::ResetStatics();
  DayClock::ResetStatics();
  ClockReal::ResetStatics();
  EmotionHUDObj::ResetStatics();
  OptionsMenu::ResetStatics();
  PickupObj::ResetStatics();
  DoorObj::ResetStatics();
  IrisNPC::ResetStatics();
  GrantNPC::ResetStatics();
  SaveSystem::restoreDayAndMood = false;
}

// Splits the input at lines "@@ NAME" into the scene and named templates.
void Provide(SceneLoader& loader, std::string_view in) {
  fuzz::ForEachPart(in, [&](const std::string& name, std::string_view text) {
    if (name.empty())
      loader.Provide(kSceneDir + "/fuzz.json", std::string(text));
    else
      loader.Provide(loader.AssetsDir() + "/templates/" + name + ".json", std::string(text));
  });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_assets = DOGWEEK_FUZZ_ASSETS;
  Log::SetSink([](std::string_view) {});
  RegisterComponents(TypeRegistry::Instance());
  Strings::Load(g_assets, "en");  // the labels a scene names take the game's own texts
  std::string data = (fs::temp_directory_path() / ("dogweek-fuzz-" + std::to_string(::getpid()))).string();
  Storage::SetDataPath(data);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResetStatics();
  ConfigureGameLayers();
  Screen::Set(1280, 720);
  std::error_code ec;
  fs::remove_all(Storage::DataPath(), ec);
  Storage::SetDataPath(Storage::DataPath());
  {
    World world;
    auto loader = std::make_shared<SceneLoader>(g_assets);
    loader->AddSceneDir(kSceneDir);
    Provide(*loader, {reinterpret_cast<const char*>(data), size});
    world.SetLoader(loader);
    InstallSystems(world);
    try {
      world.LoadNow("fuzz");
    } catch (const SceneError& e) {
      // Triage: DOGWEEK_FUZZ_VERBOSE=1 shows why an input was refused.
      if (std::getenv("DOGWEEK_FUZZ_VERBOSE")) std::fprintf(stderr, "refused: %s\n", e.what());
      return 0;
    }
    for (int i = 0; i < kFrames; ++i) {
      Input::BeginFrame();
      Time::BeginFrame(1.0f / 60.0f);
      world.Frame();
    }
  }
  return 0;
}
