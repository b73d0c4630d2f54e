/*
 * Sets up what a run needs before its first frame and prints its probe lines. Prepare resets the
 * static random, time and input state; Open then picks the data folder, builds the World and loads
 * a scene. The data path is set before the World exists, so its systems and the first scene start
 * with the right folder.
 */
#include "platform/headless/Session.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/SceneLoader.h"
#include "platform/Storage.h"
#include "platform/Systems.h"
#include "platform/Time.h"

namespace dw {
namespace fs = std::filesystem;

Session::~Session() {
  world_.reset();
  // tempDir_ is set only after mkdtemp succeeds, so a folder given with --data-dir stays. The
  // error_code form reports a failed removal without throwing from the destructor.
  if (!tempDir_.empty()) {
    std::error_code ec;
    fs::remove_all(tempDir_, ec);
  }
}

int Session::Prepare(const RunnerOptions& o, ScriptPlayer& script) {
  Random::Seed(o.seed);
  Time::ResetStatics();
  Input::ResetStatics();
  std::string error;
  if (!o.script.empty() && !script.Load(o.script, error)) {
    std::cerr << "dogweek: " << error << "\n";
    return 2;
  }
  return 0;
}

int Session::Open(const RunnerOptions& o, const std::string& assetsDir, bool temporaryData) {
  if (!o.dataDir.empty()) {
    std::error_code ec;
    if (fs::exists(o.dataDir, ec) && !fs::is_directory(o.dataDir, ec)) {
      std::cerr << "dogweek: --data-dir '" << o.dataDir << "' is a file, not a folder\n";
      return 2;
    }
    Storage::SetDataPath(o.dataDir);
    // Checked after SetDataPath: if there is still no folder by then, the run ends with status 2.
    if (!fs::is_directory(o.dataDir, ec)) {
      std::cerr << "dogweek: --data-dir '" << o.dataDir << "' cannot be created\n";
      return 2;
    }
  } else if (temporaryData) {
    std::string tmpl = (fs::temp_directory_path() / "dogweek-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable buffer with a closing zero.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) {
      std::cerr << "dogweek: cannot create a temporary data folder\n";
      return 2;
    }
    tempDir_ = buf.data();
    Storage::SetDataPath(tempDir_);
  } else {
    Storage::SetDataPath(Storage::DefaultDataPath());
  }

  world_ = std::make_unique<World>();
  auto loader = std::make_shared<SceneLoader>(assetsDir);
  world_->SetLoader(loader);
  InstallSystems(*world_);

  std::string scene = o.scene;
  try {
    // "tests/a.json" adds the folder "tests" and loads scene "a"; the size test keeps a bare
    // ".json" from counting as a path.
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
    world_->LoadNow(scene);
  } catch (const std::exception& e) {
    std::cerr << "dogweek: " << e.what() << "\n";
    return 2;
  }
  return 0;
}

// The runner's four keys are written last and replace the game's keys of the same name. The flush
// lets a reader on a pipe see the line at once.
void Session::PrintProbe(long frame, const ProbeFn& game) {
  nlohmann::json j = game ? game() : nlohmann::json::object();
  if (!j.is_object()) j = nlohmann::json::object();
  World& w = World::Current();
  j["frame"] = frame;
  j["scene"] = w.ActiveSceneName();
  j["buildIndex"] = w.ActiveBuildIndex();
  j["timeScale"] = Time::Scale();
  std::string line = "PROBE " + j.dump();
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace dw
