#include "platform/web/WebRunner.h"

#include <emscripten.h>
#include <emscripten/heap.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Gamepad.h"
#include "platform/Haptics.h"
#include "platform/InputQueue.h"
#include "platform/Language.h"
#include "platform/Links.h"
#include "platform/Log.h"
#include "platform/Printable.h"
#include "platform/Screen.h"
#include "platform/Storage.h"
#include "platform/Ui.h"
#include "platform/UiLayout.h"
#include "platform/session/Session.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebHaptics.h"
#include "platform/web/WebLinks.h"
#include "platform/web/WebRenderer.h"
#include "platform/web/WebStorage.h"

// clang-format off
EM_JS(void, dw_js_screen, (float* out), {
  var s = DW.screen();
  for (var i = 0; i < 6; i++) HEAPF32[(out >> 2) + i] = s[i];
});
EM_JS(void, dw_js_ended, (), { DW.ended(); });
// The browser's languages, most wanted first, one a line, into `out` (at most `size` bytes).
EM_JS(void, dw_js_languages, (char* out, int size), {
  var list = (navigator.languages && navigator.languages.length) ? navigator.languages : [navigator.language || ""];
  stringToUTF8(Array.prototype.join.call(list, "\n"), out, size);
});
EM_JS(void, dw_js_frame_done, (int incomplete), { DW.frameDone(incomplete); });
EM_JS(int, dw_js_pictures_pending, (), { return Pictures.pending() ? 1 : 0; });
// One call a line: the C library's stdout would hand the page one character at a time.
EM_JS(void, dw_js_log, (const char* line, int size), { console.log(UTF8ToString(line, size)); });
EM_JS(void, dw_js_poll_pads, (), { DWPads.poll(Module); });
EM_JS(void, dw_js_rumble, (float strength, float seconds), { DWPads.rumble(strength, seconds); });
// clang-format on

namespace dw {
namespace {

constexpr float kMaxFrameSeconds = 0.1f;
constexpr const char* kAssets = "/assets";  // the scene files preloaded into the page's memory
constexpr const char* kDataPath = "/dogweek";

// Sound through WebAudio, saves in the browser's storage, links in a new tab; no off-screen
// snapshots on a page.
class WebBackend : public Backend {
 public:
  void Install(World&) override {
    Audio::SetBackend(MakeWebAudio());
    Storage::SetBackend(std::make_unique<RecordStorage>(MakeBrowserTextStore()));
    Links::SetBackend(MakeBrowserLinks());
    Gamepad::SetRumbler([](float strength, float seconds) { dw_js_rumble(strength, seconds); });
    Haptics::SetBackend(MakeBrowserHaptics());
  }
};

struct Page {
  RunnerOptions options;
  ProbeFn probe;
  ScriptPlayer script;  // stays empty: a page takes no script
  WebBackend backend;
  Session session;
  WebRenderer renderer;
  InputQueue input;
  long frame = 0;
  double last = 0;
  bool stopped = false;
  std::string text;  // the last string handed to the page
};

Page* page = nullptr;

void UpdateScreen() {
  float s[6] = {1280, 720, 0, 0, 0, 0};
  dw_js_screen(s);
  Screen::Set(static_cast<int>(s[0]), static_cast<int>(s[1]));
  Screen::SetInsets({s[2], s[3], s[4], s[5]});
}

// Draws the world; the page keeps its loading cover up while a picture drawn is not decoded yet.
void Draw(Page& p) {
  p.renderer.BeginFrame();
  DrawFrame(p.session.GetWorld(), p.renderer);
  p.renderer.Flush();
  dw_js_frame_done(p.renderer.Incomplete() ? 1 : 0);
}

// One frame; `draw` false for the frames run while the page is going away.
void Step(float dt, bool draw) {
  Page& p = *page;
  if (p.stopped) return;
  ++p.frame;
  Session::StartFrame(dt);
  UpdateScreen();
  p.input.Feed();
  dw_js_poll_pads();  // the pads' state now, into Gamepad as SDL's controller events go
  std::string error;
  if (!p.session.RunFrame(p.frame, p.script, p.options, p.probe, error)) {
    Complain(error);
    p.stopped = true;
    return;
  }
  if (draw) Draw(p);
  if (Session::FinishFrame(p.frame, p.script, p.options, p.probe)) {
    // A page cannot close its own tab: the game ends and the page says how to start again.
    p.stopped = true;
    emscripten_cancel_main_loop();
    dw_js_ended();
  }
}

void AnimationFrame() {
  double now = emscripten_get_now();
  // A frame that lacked a picture is held under the cover, the game standing still, until the
  // page has decoded what it draws: a scene is never seen with its pictures popping in.
  // Drawing again before the pictures it waits for are in would only find them missing again.
  if (page->frame > 0 && page->renderer.Incomplete() && !page->stopped) {
    page->last = now;
    if (!dw_js_pictures_pending()) Draw(*page);
    return;
  }
  float dt = page->frame == 0 ? page->options.dt : static_cast<float>((now - page->last) / 1000.0);
  page->last = now;
  Step(std::clamp(dt, 0.0f, kMaxFrameSeconds), true);
}

std::string BrowserLanguage() {
  char buf[512] = {};
  dw_js_languages(buf, sizeof buf);
  std::vector<std::string> list;
  std::string line;
  for (const char* c = buf; *c; ++c) {
    if (*c == '\n') {
      list.push_back(line);
      line.clear();
    } else {
      line += *c;
    }
  }
  list.push_back(line);
  return LanguageOfList(list);
}

const char* Hand(const std::string& s) {
  page->text = s;
  return page->text.c_str();
}

}  // namespace

int RunWeb(const RunnerOptions& options, const ProbeFn& probe) {
  Log::SetSink([](std::string_view line) { dw_js_log(line.data(), static_cast<int>(line.size())); });
  page = new Page();  // lives as long as the page
  page->options = options;
  page->options.dataDir = kDataPath;
  if (page->options.language.empty()) {
    page->options.language = BrowserLanguage();
    page->options.languageFromSystem = true;
  }
  Application::SetQuitAllowed(false);  // a page cannot close its tab; Escape and back never quit
  page->probe = probe;
  if (int rc = Session::Prepare(page->options, page->script)) return rc;
  UpdateScreen();
  if (int rc = page->session.Open(page->options, kAssets, false, page->backend)) return rc;
  page->last = emscripten_get_now();
  emscripten_set_main_loop(AnimationFrame, 0, false);
  return 0;
}

}  // namespace dw

// The page's side: events, the probe and the points its tests tap.
extern "C" {

EMSCRIPTEN_KEEPALIVE void dw_web_pointer(int kind, float x, float y) {
  if (!dw::page) return;
  using K = dw::InputQueue::Kind;
  dw::page->input.Push(kind == 0 ? K::DOWN : kind == 1 ? K::MOVE : K::UP, {x, y});
}

EMSCRIPTEN_KEEPALIVE void dw_web_escape() {
  if (dw::page) dw::page->input.Push(dw::InputQueue::Kind::ESCAPE);
}

// The page's gamepads, polled at the start of a frame: 0 plugged in, 1 pulled out, 2 button `code`
// (a PadButton) down when `value` is 1, 3 axis `code` (a PadAxis) at `value`. What Gamepad cannot
// take (a button of a pad it refused) it refuses; the page has nobody to tell.
EMSCRIPTEN_KEEPALIVE void dw_web_pad(int kind, int id, int code, float value) {
  if (!dw::page) return;
  using dw::Gamepad;
  switch (kind) {
    case 0: Gamepad::Connect(id); break;
    case 1: Gamepad::Disconnect(id); break;
    case 2:
      if (code >= 0 && code < dw::kPadButtons) Gamepad::SetButton(id, static_cast<dw::PadButton>(code), value > 0.5f);
      break;
    case 3:
      if (code >= 0 && code < dw::kPadAxes) Gamepad::SetAxis(id, static_cast<dw::PadAxis>(code), value);
      break;
    default: break;
  }
}

// The page's game keys, by their index in Key (the page maps the browser's key codes).
EMSCRIPTEN_KEEPALIVE void dw_web_key(int down, int key) {
  if (!dw::page || key < 0 || key >= static_cast<int>(dw::Key::COUNT)) return;
  dw::page->input.PushKey(down != 0, static_cast<dw::Key>(key));
}

// Hidden pages get no animation frames, so the loss of focus is played at once: the game pauses
// and saves before the page stops.
EMSCRIPTEN_KEEPALIVE void dw_web_focus(int has) {
  if (!dw::page) return;
  // A hidden tab may be killed without a word: the game saves in the frame played now.
  dw::Application::SetHidden(!has);
  dw::page->input.Push(has ? dw::InputQueue::Kind::FOCUS_GAINED : dw::InputQueue::Kind::FOCUS_LOST);
  if (!has) dw::Step(0, false);
}

// The page is being left or reloaded: the game's last frames, in which it saves.
EMSCRIPTEN_KEEPALIVE void dw_web_close() {
  if (!dw::page) return;
  dw::Application::RequestClose();
  for (int i = 0; i < dw::Application::kClosingFrames; ++i) dw::Step(0, false);
  dw::page->stopped = true;
}

// Bytes the engine's memory has grown to (the benchmark adds it to what the browser counts).
EMSCRIPTEN_KEEPALIVE void dw_web_check_redraw() {
  if (dw::page) dw::page->renderer.CheckNextPartialFrame();
}

EMSCRIPTEN_KEEPALIVE double dw_web_memory() { return static_cast<double>(emscripten_get_heap_size()); }

EMSCRIPTEN_KEEPALIVE const char* dw_web_probe() {
  if (!dw::page || dw::page->frame == 0) return "null";
  return dw::Hand(dw::Session::Probe(dw::page->frame, dw::page->probe).dump());
}

// Screen pixels of a world point through the main camera: [x, y], or null without a camera.
EMSCRIPTEN_KEEPALIVE const char* dw_web_world_to_screen(float x, float y) {
  if (!dw::page) return "null";
  dw::Ref<dw::Camera> cam = dw::Camera::Main();
  if (!cam) return "null";
  dw::Vec2 p = cam->WorldToScreen({x, y});
  return dw::Hand(nlohmann::json::array({p.x, p.y}).dump());
}

// The controls a player could press now: [{path, x, y, w, h}] in screen pixels.
EMSCRIPTEN_KEEPALIVE const char* dw_web_controls() {
  if (!dw::page) return "[]";
  nlohmann::json out = nlohmann::json::array();
  dw::World& w = dw::page->session.GetWorld();
  auto add = [&](dw::SceneObject& o) {
    auto r = dw::UiLayout::RectOf(o);
    if (r) out.push_back({{"path", o.Path()}, {"x", r->x}, {"y", r->y}, {"w", r->w}, {"h", r->h}});
  };
  for (auto& b : w.FindAll<dw::Button>())
    if (b->IsEnabled() && b->interactable) add(b->Object());
  for (auto& t : w.FindAll<dw::Toggle>())
    if (t->IsEnabled() && t->interactable) add(t->Object());
  return dw::Hand(out.dump());
}

}  // extern "C"
