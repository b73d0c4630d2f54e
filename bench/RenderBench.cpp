// The game's own costs, for spotting a change between commits: a desktop start on a gameplay
// scene until its first frame, one frame of a busy scene (200 semi-transparent sprites, frame loop
// included) through SdlRenderer off screen, and the share of a core the idle desktop game uses.
// The comparison with the bare SDL2 yardstick is scripts/bench (bench/compare.py), which runs both
// side by side; nothing here is a yardstick.
// Without a display the spawned programs run on SDL's dummy video driver.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Components.h"
#include "platform/Input.h"
#include "platform/Renderer.h"
#include "platform/SceneLoader.h"
#include "platform/Screen.h"
#include "platform/Sprite.h"
#include "platform/Systems.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "platform/sdl/SdlRenderer.h"

// Passed to both spawn helpers, so the children inherit the SDL driver variables that main sets
// before any benchmark runs.
extern char** environ;

namespace {

constexpr int kW = 1280, kH = 720;

// Wall-clock seconds from just before the spawn until the child has been reaped, so process start
// and shutdown count too. A child that exits non-zero or dies by a signal gives -1. posix_spawn
// does no PATH search, so args[0] must be a path to the program.
double SpawnSeconds(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // These pointers borrow the strings in args, which must stay unchanged until the spawn; the cast
  // only satisfies the C signature.
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // The child's stdout and stderr are discarded, which keeps its lines out of the benchmark
  // report.
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int status = 0;
  if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
  auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&fa);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double>(end - start).count();
}

// Runs a program to its end: its CPU seconds (user + system) and wall-clock seconds.
bool SpawnCpu(const std::vector<std::string>& args, double& cpu, double& wall) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int status = 0;
  rusage usage{};
  // wait4 returns the usage of this one child; getrusage with RUSAGE_CHILDREN would add up the
  // earlier runs as well. cpu and wall are written only on success.
  bool ran =
      posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) == 0 && wait4(pid, &status, 0, &usage) == pid;
  auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&fa);
  if (!ran || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  wall = std::chrono::duration<double>(end - start).count();
  return true;
}

// Reports each run through SetIterationTime, so a benchmark using it has to be registered with
// UseManualTime.
void FirstFrame(benchmark::State& state, const std::vector<std::string>& args) {
  for (auto _ : state) {
    double t = SpawnSeconds(args);
    if (t < 0) {
      state.SkipWithError(("could not run " + args[0]).c_str());
      break;
    }
    state.SetIterationTime(t);
  }
}

// Carries the result from BM_IdleCpu_GameHouse to main's summary; it stays negative when that
// benchmark is filtered out or fails, and main then prints no line.
double idleCoreShare = -1;

// The directory is created once, on the first call, and shared by the runs of this process. The
// process id in its name keeps simultaneous bench runs apart.
std::string DataDir() {
  static std::string dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("dogweek-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d.string();
  }();
  return dir;
}

void BM_FirstFrame_GameHouse(benchmark::State& state) {
  FirstFrame(state,
             {DOGWEEK_BINARY, "--scene", "house", "--frames", "1", "--screen", "1280x720", "--data-dir", DataDir()});
}
void BM_FirstFrame_GameBusyScene(benchmark::State& state) {
  FirstFrame(state, {DOGWEEK_BINARY, "--scene", DOGWEEK_BENCH_SCENES "/busy.json", "--frames", "1", "--screen",
                     "1280x720", "--data-dir", DataDir()});
}
BENCHMARK(BM_FirstFrame_GameHouse)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(12);
BENCHMARK(BM_FirstFrame_GameBusyScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(12);

// Two runs, one second and five seconds long: the difference leaves start-up out.
void BM_IdleCpu_GameHouse(benchmark::State& state) {
  double share = 0;
  for (auto _ : state) {
    double cpu[2], wall[2];
    const char* frames[2] = {"60", "300"};
    for (int i = 0; i < 2; ++i)
      if (!SpawnCpu({DOGWEEK_BINARY, "--scene", "house", "--frames", frames[i], "--screen", "1280x720", "--data-dir",
                     DataDir()},
                    cpu[i], wall[i])) {
        state.SkipWithError("could not run the game");
        return;
      }
    // Start-up cancels out in the subtraction: 0.9 s CPU in 1.5 s, then 1.3 s in 5.5 s, gives 0.4
    // / 4 = 0.10 of a core. If the longer run did not take longer, -1 marks the share as unusable.
    share = wall[1] > wall[0] ? (cpu[1] - cpu[0]) / (wall[1] - wall[0]) : -1;
  }
  state.counters["core_share"] = share;
  idleCoreShare = share;
}
BENCHMARK(BM_IdleCpu_GameHouse)->Unit(benchmark::kSecond)->Iterations(1);

void BM_Frame_GameBusyScene(benchmark::State& state) {
  dw::Screen::Set(kW, kH);
  dw::Time::ResetStatics();
  auto& reg = dw::TypeRegistry::Instance();
  // The registry outlives this function, which the library may call several times while it settles
  // on an iteration count, so the components are registered only if absent.
  if (!reg.Find("Sprite")) dw::RegisterComponents(reg);
  dw::World world;
  auto loader = std::make_shared<dw::SceneLoader>(DOGWEEK_ASSETS);
  loader->AddSceneDir(DOGWEEK_BENCH_SCENES);
  world.SetLoader(loader);
  dw::InstallSystems(world);
  world.LoadNow("busy");
  auto renderer = dw::SdlRenderer::Offscreen(kW, kH, dw::SdlRenderer::ArtDirsFor(world));
  auto frame = [&] {
    dw::Input::BeginFrame();
    // A fixed step makes the simulated time per frame independent of how long drawing takes.
    dw::Time::BeginFrame(1.0f / 60);
    world.Frame();
    dw::DrawFrame(world, *renderer);
    renderer->EndFrame();
  };
  frame();  // rasterising happens once, before the measured frames
  for (auto _ : state) frame();
  state.counters["sprites"] = static_cast<double>(dw::SpritesInDrawOrder(world).size());
}
BENCHMARK(BM_Frame_GameBusyScene)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A driver chosen by the caller wins, and an empty display variable counts as no display.
  if (!std::getenv("SDL_VIDEODRIVER") && !(display && *display) && !(wayland && *wayland))
    setenv("SDL_VIDEODRIVER", "dummy", 1);
  // The final 0 keeps an audio driver the caller has already set.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // The verdict uses the unrounded share, so 0.152 prints as 15 % and still says OVER. It is only
  // printed; the exit code stays 0.
  if (idleCoreShare >= 0)
    std::printf("%-34s %5.0f %% of a core (target <= 15 %%) %s\n", "idle CPU, house scene:", idleCoreShare * 100,
                idleCoreShare <= 0.15 ? "ok" : "OVER");
  std::error_code ec;
  // With an error code passed in, a failed deletion does not throw and end the program before
  // Shutdown.
  std::filesystem::remove_all(DataDir(), ec);
  benchmark::Shutdown();
  return 0;
}
