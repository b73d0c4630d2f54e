#include "platform/headless/HeadlessRunner.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneLoader.h"
#include "platform/Screen.h"
#include "platform/Storage.h"
#include "platform/Systems.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/headless/Script.h"

namespace dw {
namespace fs = std::filesystem;

namespace {

nlohmann::json Probe(long frame, const ProbeFn& game) {
  nlohmann::json j = game ? game() : nlohmann::json::object();
  if (!j.is_object()) j = nlohmann::json::object();
  World& w = World::Current();
  j["frame"] = frame;
  j["scene"] = w.ActiveSceneName();
  j["buildIndex"] = w.ActiveBuildIndex();
  j["timeScale"] = Time::Scale();
  return j;
}

void PrintProbe(const nlohmann::json& j) {
  std::string line = "PROBE " + j.dump();
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

struct TempDir {
  std::string path;
  ~TempDir() {
    if (!path.empty()) {
      std::error_code ec;
      fs::remove_all(path, ec);
    }
  }
};

}  // namespace

int RunHeadless(const RunnerOptions& o, const std::string& assetsDir, const ProbeFn& probe) {
  Log::ToStdout();
  Screen::Set(o.screenW, o.screenH);
  Random::Seed(o.seed);
  Time::ResetStatics();
  Input::ResetStatics();

  std::vector<ScriptCommand> script;
  if (!o.script.empty()) {
    std::ifstream in(o.script);
    if (!in) {
      std::cerr << "dogweek: cannot read script '" << o.script << "'\n";
      return 2;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    ScriptParse parsed = ParseScript(ss.str(), o.script);
    if (!parsed.error.empty()) {
      std::cerr << "dogweek: " << parsed.error << "\n";
      return 2;
    }
    script = std::move(parsed.commands);
  }

  TempDir temp;
  if (o.dataDir.empty()) {
    std::string tmpl = (fs::temp_directory_path() / "dogweek-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) {
      std::cerr << "dogweek: cannot create a temporary data folder\n";
      return 2;
    }
    temp.path = buf.data();
    Storage::SetDataPath(temp.path);
  } else {
    Storage::SetDataPath(o.dataDir);
  }

  World world;
  auto loader = std::make_shared<SceneLoader>(assetsDir);
  world.SetLoader(loader);
  InstallSystems(world);

  std::string scene = o.scene;
  try {
    if (scene.size() > 5 && scene.ends_with(".json")) {
      // A scene file outside the build list (test scenes): its folder is searched first.
      fs::path p(scene);
      loader->AddSceneDir(p.parent_path().string());
      scene = p.stem().string();
    }
    if (scene.empty()) {
      const auto& list = loader->BuildList();
      if (list.empty()) throw SceneError(assetsDir + "/scenes/build.json lists no scenes");
      scene = list.front();
    }
    world.LoadNow(scene);
  } catch (const std::exception& e) {
    std::cerr << "dogweek: " << e.what() << "\n";
    return 2;
  }

  size_t next = 0;
  bool releaseNext = false;
  for (long frame = 1; frame <= o.frames; ++frame) {
    Input::BeginFrame();
    Time::BeginFrame(o.dt);
    if (releaseNext) {
      Input::PointerUp();
      releaseNext = false;
    }
    std::vector<const ScriptCommand*> after;
    bool quit = false;
    for (; next < script.size() && script[next].frame == frame; ++next) {
      const ScriptCommand& c = script[next];
      using K = ScriptCommand::Kind;
      auto world2screen = [&](Vec2 w) -> std::optional<Vec2> {
        if (!RunnerServices::worldToScreen) return std::nullopt;
        return RunnerServices::worldToScreen(w);
      };
      switch (c.kind) {
        case K::Down: Input::PointerDown({c.x, c.y}); break;
        case K::Move: Input::PointerMove({c.x, c.y}); break;
        case K::Up: Input::PointerUp(); break;
        case K::Tap:
          Input::PointerDown({c.x, c.y});
          releaseNext = true;
          break;
        case K::DownWorld:
        case K::TapWorld: {
          auto s = world2screen({c.x, c.y});
          if (!s) {
            std::cerr << "dogweek: " << o.script << ":" << c.line << ": no main camera to convert a world point\n";
            return 2;
          }
          Input::PointerDown(*s);
          if (c.kind == K::TapWorld) releaseNext = true;
          break;
        }
        case K::Click: {
          std::optional<Vec2> at = RunnerServices::controlCenter ? RunnerServices::controlCenter(c.text) : std::nullopt;
          if (!at) {
            std::cerr << "dogweek: " << o.script << ":" << c.line << ": no button or toggle at '" << c.text << "'\n";
            return 2;
          }
          Input::PointerDown(*at);
          releaseNext = true;
          break;
        }
        case K::Key: Input::Escape(); break;
        case K::Focus: Input::SetFocus(c.text == "gained"); break;
        case K::Probe:
        case K::Snapshot:
        case K::Quit: after.push_back(&c); break;
      }
    }
    world.Frame();
    if (o.probeEvery > 0 && frame % o.probeEvery == 0) PrintProbe(Probe(frame, probe));
    for (const ScriptCommand* c : after) {
      using K = ScriptCommand::Kind;
      if (c->kind == K::Probe) PrintProbe(Probe(frame, probe));
      if (c->kind == K::Snapshot) {
        std::string file = (fs::path(o.snapshotDir) / (c->text + ".png")).string();
        if (!RunnerServices::snapshot || !RunnerServices::snapshot(file))
          std::cerr << "dogweek: snapshot '" << file << "' could not be written\n";
      }
      if (c->kind == K::Quit) quit = true;
    }
    if (quit || Application::QuitRequested()) break;
  }
  return 0;
}

}  // namespace dw
