/*
 * Brings a run from its options to a loaded first scene and then carries it through its frames.
 * Prepare resets the shared random, time and input state and loads the script; Open picks the data
 * folder, loads the texts, builds the World and loads a scene. Each frame then goes through
 * StartFrame, RunFrame and FinishFrame, with the backend's input and drawing in between. Setup
 * failures print a message and return 2, whereas a script command that fails hands its message
 * back through RunFrame. The probe gathers the state of the World, screen and controls as JSON.
 */
#include "platform/session/Session.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Printable.h"
#include "platform/Random.h"
#include "platform/SceneLoader.h"
#include "platform/Screen.h"
#include "platform/Storage.h"
#include "platform/Strings.h"
#include "platform/Systems.h"
#include "platform/Time.h"
#include "platform/UiFocus.h"
#include "platform/UiSystem.h"

namespace dw {
namespace fs = std::filesystem;

Session::~Session() {
  // Done by hand because members are destroyed only after this body, and the World must be gone
  // before its data folder is.
  world_.reset();
  if (!tempDir_.empty()) {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(tempDir_, ec);
  }
}

namespace {

// Pictures asked for go into a folder made for them; one that cannot be made is a bad argument.
bool MakeSnapshotDir(const std::string& dir) {
  std::error_code ec;
  if (dir.empty() || fs::is_directory(dir, ec)) return true;
  // Whether the folder is there afterwards decides the result; ec only adds the reason to the
  // message.
  fs::create_directories(dir, ec);
  if (fs::is_directory(dir)) return true;
  Complain("cannot create the snapshot folder '" + dir + "'" + (ec ? ": " + ec.message() : ""));
  return false;
}

// Said once, before play: the game then plays on, and its saves fail quietly in the log.
void ReportUnwritableDataDir() {
  if (Storage::CanWriteDataPath()) return;
  Complain("cannot write to the data folder '" + Storage::DataPath() + "'; playing on without saving progress");
}

// A scene given as a file that is not there is a missing file, not a missing build-list entry.
bool SceneFileExists(const std::string& scene) {
  std::error_code ec;
  if (fs::is_regular_file(scene, ec)) return true;
  if (fs::is_directory(scene, ec))
    Complain("scene file '" + scene + "' is a folder, not a file");
  else if (fs::exists(scene, ec))
    Complain("scene file '" + scene + "' is not a regular file");
  else
    Complain("scene file '" + scene + "' does not exist");
  return false;
}

}  // namespace

int Session::Prepare(const RunnerOptions& o, ScriptPlayer& script) {
  Random::Seed(o.seed);
  Time::ResetStatics();
  Input::ResetStatics();
  std::string error;
  if (!o.script.empty() && !script.Load(o.script, error)) {
    Complain(error);
    return 2;
  }
  // Comes after the script, so a run refused for a bad script leaves no new folder behind.
  if (!MakeSnapshotDir(o.snapshotDir)) return 2;
  return 0;
}

int Session::Open(const RunnerOptions& o, const std::string& assetsDir, bool temporaryData, Backend& backend) {
  if (!o.dataDir.empty()) {
    std::error_code ec;
    if (fs::exists(o.dataDir, ec) && !fs::is_directory(o.dataDir, ec)) {
      Complain("--data-dir '" + o.dataDir + "' is a file, not a folder");
      return 2;
    }
    Storage::SetDataPath(o.dataDir);
    // Looked for only after SetDataPath, so a folder that does not exist yet is no error before
    // that call.
    if (!fs::is_directory(o.dataDir, ec)) {
      Complain("--data-dir '" + o.dataDir + "' cannot be created");
      return 2;
    }
  } else if (temporaryData) {
    // mkdtemp writes the chosen name over the X's, so it needs a writable copy ending in a null.
    std::string tmpl = (fs::temp_directory_path() / "dogweek-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) {
      Complain("cannot create a temporary data folder");
      return 2;
    }
    // Set in this branch alone, so the destructor never removes a folder named in the options or
    // the default one.
    tempDir_ = buf.data();
    Storage::SetDataPath(tempDir_);
  } else {
    Storage::SetDataPath(Storage::DefaultDataPath());
  }
  ReportUnwritableDataDir();

  // Before the first scene: its labels take their texts as they are made.
  Strings::Load(assetsDir, o.language.empty() ? "en" : o.language);
  // True only for a language that was given and did not come from the system; an empty one loads
  // en and counts as not asked for.
  Strings::SetAskedFor(!o.language.empty() && !o.languageFromSystem);

  world_ = std::make_unique<World>();
  auto loader = std::make_shared<SceneLoader>(assetsDir);
  world_->SetLoader(loader);
  InstallSystems(*world_);
  backend.Install(*world_);

  std::string scene = o.scene;
  try {
    // The length test wants a name before the five characters of .json. With tests/a.json the
    // loader gets the folder tests, and the scene is then loaded as a.
    if (scene.size() > 5 && scene.ends_with(".json")) {
      if (!SceneFileExists(scene)) return 2;
      // A scene file outside the build list (test scenes): its folder is searched first.
      fs::path p(scene);
      loader->AddSceneDir(p.parent_path().string());
      scene = p.stem().string();
    }
    if (scene.empty()) {
      const auto& list = loader->BuildList();
      // Thrown so that it leaves the same way as a failed load: printed below, then 2.
      if (list.empty()) throw SceneError(assetsDir + "/scenes/build.json lists no scenes");
      scene = list.front();
    }
    world_->LoadNow(scene);
  } catch (const std::exception& e) {
    Complain(e.what());
    return 2;
  }
  return 0;
}

void Session::StartFrame(float dt) {
  Input::BeginFrame();
  Time::BeginFrame(dt);
}

bool Session::RunFrame(long frame, ScriptPlayer& script, const RunnerOptions& o, const ProbeFn& probe,
                       std::string& error) {
  // A command that cannot run ends the frame before the World moves.
  if (!script.BeginFrame(frame, error)) return false;
  world_->Frame();
  // With probeEvery 30 this prints at frames 30, 60 and so on; the first test turns it off at 0
  // and keeps 0 out of the remainder.
  if (o.probeEvery > 0 && frame % o.probeEvery == 0) PrintProbe(frame, probe);
  return true;
}

bool Session::FinishFrame(long frame, ScriptPlayer& script, const RunnerOptions& o, const ProbeFn& probe) {
  // EndFrame runs first whatever the game wants, so the script's snapshots are still taken in the
  // frame where the game asks to quit.
  bool quit = script.EndFrame([&] { PrintProbe(frame, probe); }, o.snapshotDir);
  return quit || Application::QuitRequested();
}

nlohmann::json Session::Probe(long frame, const ProbeFn& game) {
  // The game's own fields go in first, and the ones below overwrite any of the same name. A result
  // that is not an object is dropped.
  nlohmann::json j = game ? game() : nlohmann::json::object();
  if (!j.is_object()) j = nlohmann::json::object();
  World& w = World::Current();
  j["frame"] = frame;
  j["scene"] = w.ActiveSceneName();
  j["buildIndex"] = w.ActiveBuildIndex();
  j["timeScale"] = Time::Scale();
  const SafeInsets& in = Screen::Insets();
  j["screen"] = {{"w", Screen::Width()},
                 {"h", Screen::Height()},
                 {"safe", {{"left", in.left}, {"top", in.top}, {"right", in.right}, {"bottom", in.bottom}}}};
  nlohmann::json controls = nlohmann::json::array();
  for (const auto& c : UiSystem::Controls())
    controls.push_back({{"path", c.path},
                        {"kind", c.toggle ? "toggle" : "button"},
                        {"interactable", c.interactable},
                        {"x", c.rect.x},
                        {"y", c.rect.y},
                        {"w", c.rect.w},
                        {"h", c.rect.h},
                        {"reach", c.reach},
                        {"coveredBy", c.coveredBy.empty() ? nlohmann::json(nullptr) : nlohmann::json(c.coveredBy)},
                        {"underLayer", c.underLayer.empty() ? nlohmann::json(nullptr) : nlohmann::json(c.underLayer)}});
  j["controls"] = controls;
  // Where the focus ring is drawn, as the player sees it round the focused control; null while
  // it is hidden (no key has moved the focus since the pointer was last used).
  j["focusRing"] = nullptr;
  if (auto ring = UiFocus::RingRect())
    j["focusRing"] = {{"x", ring->x}, {"y", ring->y}, {"w", ring->w}, {"h", ring->h}};
  return j;
}

void Session::PrintProbe(long frame, const ProbeFn& game) {
  // dump() without an indent gives a single line, and the flush lets a reader on a pipe see it at
  // once.
  std::string line = "PROBE " + Probe(frame, game).dump();
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace dw
