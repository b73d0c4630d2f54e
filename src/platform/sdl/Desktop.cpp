#include "platform/sdl/Desktop.h"

#include <SDL.h>

#include "platform/Haptics.h"
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>

#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Language.h"
#include "platform/Log.h"
#include "platform/Printable.h"
#include "platform/Renderer.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/sdl/DesktopLinks.h"
#include "platform/sdl/EventPump.h"
#include "platform/sdl/FrameClock.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/FrameTimes.h"
#include "platform/sdl/RenderServices.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlMemory.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/StartTimes.h"
#include "platform/session/ScriptPlayer.h"
#include "platform/session/Session.h"

namespace dw {

namespace {

constexpr float kMaxFrameSeconds = 0.1f;
// The frames a start's time line follows (DOGWEEK_START_TIMES).
constexpr long kStartFrames = 4;

// Without a GPU, SDL's accelerated path runs on the software GL driver, several times dearer than
// drawing into the window's own surface. DOGWEEK_RENDERER=software|gpu overrides the guess.
bool PreferSoftware() {
  const char* env = SDL_getenv("DOGWEEK_RENDERER");
  if (env && std::string(env) == "software") return true;
  if (env && std::string(env) == "gpu") return false;
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().rfind("renderD", 0) == 0) return false;
  return true;
}

struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<SdlRenderer> renderer;
  bool vsync = false;     // the renderer says its present waits for the display
  bool software = false;  // SDL's software renderer, whose vsync is only reported
  ~Window() {
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
  void UpdateScreen() const {
    int pw = 1, ph = 1;
    SDL_GetRendererOutputSize(sdl, &pw, &ph);
    Screen::Set(pw, ph);
  }
};

bool OpenWindow(const RunnerOptions& o, Window& w) {
  bool software = PreferSoftware();
  if (software) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Decide before SDL starts: without a display it would fall back to an invisible off-screen
  // window, and the Wayland client library prints its own complaints. SDL_VIDEODRIVER chosen by
  // hand (dummy for benchmarks, kmsdrm on a console) is taken as asked.
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  bool chosen = driver && *driver;
  bool display = (SDL_getenv("DISPLAY") && *SDL_getenv("DISPLAY")) ||
                 (SDL_getenv("WAYLAND_DISPLAY") && *SDL_getenv("WAYLAND_DISPLAY"));
  const char* noDisplay = "dogweek: no display to open a window on (X11 or Wayland); run without one with --headless\n";
  if (!chosen && !display) {
    std::cerr << noDisplay;
    return false;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << noDisplay;
    return false;
  }
  StartMark("video");
  // Without controllers the game still plays by pointer and keys.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    std::cerr << "dogweek: no game controllers: " << SDL_GetError() << "\n";
  StartMark("controllers");
  std::string used = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!chosen && (used == "offscreen" || used == "dummy")) {
    std::cerr << noDisplay;
    return false;
  }
  int width = o.screenW, height = o.screenH;
  SDL_Rect usable;
  // A window larger than the display has parts no press can reach: a click aimed there lands at
  // the display's edge, somewhere else in the game. So the window shrinks to fit, keeping its
  // shape: the default 1280x720 with a margin, an asked --screen size only as far as it must. A
  // --snapshot run keeps the asked size, since its picture is all it is for.
  if (o.snapshotFile.empty() && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    const float room = o.screenGiven ? 1.0f : 0.9f;
    float fit = std::min({1.0f, usable.w * room / width, usable.h * room / height});
    width = std::max(1, static_cast<int>(width * fit));
    height = std::max(1, static_cast<int>(height * fit));
  }
  w.window = SDL_CreateWindow("dogweek", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w.window) {
    std::cerr << "dogweek: cannot open a window: " << SDL_GetError() << "\n";
    return false;
  }
  StartMark("window");
  if (!software) w.sdl = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!w.sdl) w.sdl = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
  if (!w.sdl) {
    std::cerr << "dogweek: cannot draw into the window: " << SDL_GetError() << "\n";
    return false;
  }
  StartMark("renderer");
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(w.sdl, &info) == 0) {
    w.vsync = info.flags & SDL_RENDERER_PRESENTVSYNC;
    w.software = info.flags & SDL_RENDERER_SOFTWARE;
  }
  return true;
}

// Snapshots for --snapshot through the same off-screen drawing the headless runner uses.
class DesktopBackend : public Backend {
 public:
  void Install(World& world) override { world.AddSystem<RenderServices>(world); }
};

}  // namespace

int RunDesktop(const RunnerOptions& o, const std::string& assetsDir, const ProbeFn& probe) {
  StartMark("main");
  InstallSdlMemory();
  Log::ToStderr();
#if defined(__GLIBC__)
  // Start-up rasterises on several threads; each would keep a heap of its own for the rest of the
  // run (megabytes a thread), though it only ever held pictures on their way to the renderer.
  mallopt(M_ARENA_MAX, 2);
#endif
  ScriptPlayer script;
  if (int rc = Session::Prepare(o, script)) return rc;
  std::string error;

  Window w;
  if (!OpenWindow(o, w)) return 1;
  w.UpdateScreen();
  // Destroyed before the window, so the sound device closes before SDL shuts down.
  auto sound = InstallSdlAudio(assetsDir);
  StartMark("audio");
  InstallDesktopLinks();
  Haptics::SetBackend(Haptics::None());  // a desktop has nothing to buzz

  Session session;
  DesktopBackend backend;
  RunnerOptions opened = o;
  if (opened.language.empty()) {
    opened.language = LanguageOfEnvironment();
    opened.languageFromSystem = true;
  }
  if (int rc = session.Open(opened, assetsDir, false, backend)) return rc;
  StartMark("scene");
  World& world = session.GetWorld();
  w.renderer = SdlRenderer::ForRenderer(w.sdl, SdlRenderer::ArtDirsFor(world));
  w.renderer->ListStartPictures(world.ActiveSceneName());
  StartMark("picture store");
  EventPump events(w.window, w.sdl);

  // A run that ends in a snapshot steps by the fixed --dt, so it shows what the headless runner
  // shows for the same scene, script and frame count.
  bool fixedStep = !o.snapshotFile.empty();
  bool limited = o.framesGiven || fixedStep;
  // Benchmarks compare frame costs with an unpaced yardstick. Each unpaced frame still steps the
  // game by --dt, so it does a paced frame's work (the dog walks as far, the camera scrolls as
  // much) instead of the sliver of time it took.
  const char* unpacedEnv = SDL_getenv("DOGWEEK_UNPACED");
  bool paced = !fixedStep && !(unpacedEnv && *unpacedEnv == '1');
  const bool stepped = fixedStep || !paced;
  SDL_DisplayMode mode;
  FramePacer pacer(SDL_GetWindowDisplayMode(w.window, &mode) == 0 ? mode.refresh_rate : 0, w.vsync, w.software);
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  auto now = [freq] { return static_cast<double>(SDL_GetPerformanceCounter()) / freq; };
  FrameClock clock(kMaxFrameSeconds);
  FrameTimes times;

  for (long frame = 1; !limited || frame <= o.frames; ++frame) {
    double start = now();
    times.Start();
    const double step = clock.Step(start, o.dt);
    Session::StartFrame(stepped ? o.dt : static_cast<float>(step));
    if (!events.Poll()) break;
    w.UpdateScreen();
    if (!session.RunFrame(frame, script, o, probe, error)) {
      Complain(error);
      return 2;
    }

    if (frame == 1) w.renderer->FilePictures();  // the start's pictures begun meanwhile
    if (frame <= kStartFrames) StartMark("update");
    DrawFrame(world, *w.renderer);
    if (frame <= kStartFrames) StartMark("draw calls");
    // A frame lacking pictures (a scene's first) is held while workers make them: the window
    // keeps showing the last frame, and the game stands still, so no game time passes unseen.
    // Each turn of the wait is timed as a frame of its own; the idle waiting between is not.
    while (!w.renderer->TryFlush()) {
      times.End(frame, false);
      SDL_PumpEvents();  // the window stays responsive; the events wait for the next frame
      w.renderer->AwaitPictures(pacer.Period());
      times.Start();
      clock.HeldUntil(start = now());
    }
    if (frame <= kStartFrames) StartMark("drawn");
    bool quit = Session::FinishFrame(frame, script, o, probe);
    if (script.SnapshotFailed()) return 1;
    if (fixedStep && frame == o.frames) {
      if (!RunnerServices::snapshot || !RunnerServices::snapshot(o.snapshotFile)) {
        Complain("snapshot '" + o.snapshotFile + "' could not be written");
        return 1;
      }
    }
    SDL_RenderPresent(w.sdl);
    if (frame <= kStartFrames) StartMark(frame == kStartFrames ? "presented" : "presented, next frame");
    if (frame == kStartFrames) StartMarksDone();
    w.renderer->EndFrame();
    times.End(frame);
    if (quit) break;

    if (paced) {
      double spent = now() - start;
      if (double wait = pacer.WaitAfter(spent); wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
  }
  return 0;
}

}  // namespace dw
