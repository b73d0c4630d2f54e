#include "platform/sdl/Desktop.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Screen.h"
#include "platform/session/ScriptPlayer.h"
#include "platform/session/Session.h"
#include "platform/sdl/RenderServices.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlRenderer.h"

namespace dw {

namespace {

constexpr float kMaxFrameSeconds = 0.1f;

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
  bool vsync = false;
  ~Window() {
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
  Vec2 Scale() const {  // window points to output pixels (high-DPI screens have more pixels)
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(sdl, &pw, &ph);
    return {static_cast<float>(pw) / std::max(1, ww), static_cast<float>(ph) / std::max(1, wh)};
  }
  void UpdateScreen() const {
    int pw = 1, ph = 1;
    SDL_GetRendererOutputSize(sdl, &pw, &ph);
    Screen::Set(pw, ph);
  }
  void ToggleFullscreen() const {
    bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
};

// Feeds one event to Input. Returns false when the window is closed.
class EventPump {
 public:
  explicit EventPump(const Window& w) : w_(w) {}
  bool Poll() {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: open = false; break;
        case SDL_MOUSEBUTTONDOWN:
          // Touches arrive as finger events; SDL's mouse copies of them would press twice.
          if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && finger_ < 0)
            Input::PointerDown(Pixels(e.button.x, e.button.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && finger_ < 0) {
            Input::PointerMove(Pixels(e.button.x, e.button.y));
            Input::PointerUp();
          }
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which != SDL_TOUCH_MOUSEID && finger_ < 0) Input::PointerMove(Pixels(e.motion.x, e.motion.y));
          break;
        case SDL_FINGERDOWN:
          if (finger_ < 0 && !Input::PointerHeld()) {
            finger_ = e.tfinger.fingerId;
            Input::PointerDown(Normalized(e.tfinger.x, e.tfinger.y));
          }
          break;
        case SDL_FINGERMOTION:
          if (e.tfinger.fingerId == finger_) Input::PointerMove(Normalized(e.tfinger.x, e.tfinger.y));
          break;
        case SDL_FINGERUP:
          if (e.tfinger.fingerId == finger_) {
            Input::PointerMove(Normalized(e.tfinger.x, e.tfinger.y));
            Input::PointerUp();
            finger_ = -1;
          }
          break;
        case SDL_KEYDOWN: {
          if (e.key.repeat) break;
          SDL_Keycode k = e.key.keysym.sym;
          if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) Input::Escape();
          if (k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))
            w_.ToggleFullscreen();
          break;
        }
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::SetFocus(false);
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Input::SetFocus(true);
          break;
        default: break;
      }
    }
    return open;
  }

 private:
  Vec2 Pixels(int x, int y) const {
    Vec2 s = w_.Scale();
    return {static_cast<float>(x) * s.x, static_cast<float>(y) * s.y};
  }
  Vec2 Normalized(float x, float y) const {
    return {x * static_cast<float>(Screen::Width()), y * static_cast<float>(Screen::Height())};
  }
  const Window& w_;
  SDL_FingerID finger_ = -1;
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
  std::string used = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!chosen && (used == "offscreen" || used == "dummy")) {
    std::cerr << noDisplay;
    return false;
  }
  int width = o.screenW, height = o.screenH;
  SDL_Rect usable;
  if (!o.screenGiven && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    // The default 1280x720 shrinks to fit a smaller screen, keeping its shape.
    float fit = std::min({1.0f, usable.w * 0.9f / width, usable.h * 0.9f / height});
    width = static_cast<int>(width * fit);
    height = static_cast<int>(height * fit);
  }
  w.window = SDL_CreateWindow("dogweek", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w.window) {
    std::cerr << "dogweek: cannot open a window: " << SDL_GetError() << "\n";
    return false;
  }
  if (!software) w.sdl = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!w.sdl) w.sdl = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
  if (!w.sdl) {
    std::cerr << "dogweek: cannot draw into the window: " << SDL_GetError() << "\n";
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(w.sdl, &info) == 0) w.vsync = info.flags & SDL_RENDERER_PRESENTVSYNC;
  return true;
}

// Snapshots for --snapshot through the same off-screen drawing the headless runner uses.
class DesktopBackend : public Backend {
 public:
  void Install(World& world) override { world.AddSystem<RenderServices>(world); }
};

}  // namespace

int RunDesktop(const RunnerOptions& o, const std::string& assetsDir, const ProbeFn& probe) {
  Log::ToStderr();
  ScriptPlayer script;
  if (int rc = Session::Prepare(o, script)) return rc;
  std::string error;

  Window w;
  if (!OpenWindow(o, w)) return 1;
  w.UpdateScreen();
  // Destroyed before the window, so the sound device closes before SDL shuts down.
  auto sound = InstallSdlAudio(assetsDir);

  Session session;
  DesktopBackend backend;
  if (int rc = session.Open(o, assetsDir, false, backend)) return rc;
  World& world = session.GetWorld();
  w.renderer = SdlRenderer::ForRenderer(w.sdl, SdlRenderer::ArtDirsFor(world));
  EventPump events(w);

  // A run that ends in a snapshot steps by the fixed --dt, so it shows what the headless runner
  // shows for the same scene, script and frame count.
  bool fixedStep = !o.snapshotFile.empty();
  bool limited = o.framesGiven || fixedStep;
  // Without vsync, pace to the display's refresh rate instead of spinning.
  SDL_DisplayMode mode;
  int hz = SDL_GetWindowDisplayMode(w.window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  const Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();

  for (long frame = 1; !limited || frame <= o.frames; ++frame) {
    Uint64 start = SDL_GetPerformanceCounter();
    float real = static_cast<float>(start - last) / static_cast<float>(freq);
    last = start;
    Session::StartFrame(fixedStep || frame == 1 ? o.dt : std::min(real, kMaxFrameSeconds));
    if (!events.Poll()) break;
    w.UpdateScreen();
    if (!session.RunFrame(frame, script, o, probe, error)) {
      std::cerr << "dogweek: " << error << "\n";
      return 2;
    }

    DrawFrame(world, *w.renderer);
    bool quit = Session::FinishFrame(frame, script, o, probe);
    if (fixedStep && frame == o.frames) {
      if (!RunnerServices::snapshot || !RunnerServices::snapshot(o.snapshotFile)) {
        std::cerr << "dogweek: snapshot '" << o.snapshotFile << "' could not be written\n";
        return 1;
      }
    }
    SDL_RenderPresent(w.sdl);
    w.renderer->EndFrame();
    if (quit) break;

    if (!w.vsync && !fixedStep) {
      double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(freq);
      double wait = 1.0 / hz - spent;
      if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
  }
  return 0;
}

}  // namespace dw
