// What a headless frame of the house costs: the dog, Iris and Grant, clock, mood, paths, bubbles
// and physics, run the way the headless runner runs them (Session, the headless backend's
// services), without spawning the program. Start-up and the first frames stay outside the timing;
// each iteration is one more frame of the same morning.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/Components.h"
#include "app/GameLayers.h"
#include "app/Probe.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/TypeRegistry.h"
#include "platform/sdl/RenderServices.h"
#include "platform/session/ScriptPlayer.h"
#include "platform/session/Session.h"

namespace {

class HeadlessServices : public dw::Backend {
 public:
  void Install(dw::World& world) override { world.AddSystem<dw::RenderServices>(world); }
};

bool Present(const nlohmann::json& probe, const char* who) {
  return probe.contains(who) && probe[who].is_object() && probe[who].value("present", false);
}

void BM_HeadlessFrame_GameHouse(benchmark::State& state) {
  auto& reg = dw::TypeRegistry::Instance();
  if (!reg.Find("Sprite")) dw::RegisterComponents(reg);
  dw::ConfigureGameLayers();
  auto sink = dw::Log::SetSink([](std::string_view) {});  // the house's start-up lines
  dw::RunnerOptions o;
  o.headless = true;
  o.scene = "house";
  dw::Screen::Set(o.screenW, o.screenH);
  dw::ScriptPlayer script;
  dw::Session session;
  HeadlessServices backend;
  if (dw::Session::Prepare(o, script) || session.Open(o, DOGWEEK_ASSETS, true, backend)) {
    state.SkipWithError("the house did not load");
    return;
  }
  long frame = 0;
  std::string error;
  auto step = [&] {
    ++frame;
    dw::Session::StartFrame(o.dt);
    session.RunFrame(frame, script, o, nullptr, error);
    dw::Session::FinishFrame(frame, script, o, nullptr);
  };
  for (int i = 0; i < 100; ++i) step();  // past the scene's first frames, as the runner's figure is
  for (auto _ : state) step();
  nlohmann::json probe = dw::GameProbe();
  if (!Present(probe, "iris") || !Present(probe, "grant"))
    state.SkipWithError("Iris and Grant are not both in the house");
  state.counters["game_minutes"] = probe.value("hour", 0) * 60.0 + probe.value("minute", 0);
  dw::Log::SetSink(sink);
}
// A fixed count: one run of the morning, as the runner's figure (3000 frames after the first 100).
BENCHMARK(BM_HeadlessFrame_GameHouse)->Unit(benchmark::kMicrosecond)->Iterations(3000)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
