/*
 * Builds and removes the small world the save tests act on. A scene is written to a temporary
 * folder, loaded through the real loader and joined by a controller, whose object list, clock and
 * mood meter are wired by hand and published through a static handle. Statics are cleared before
 * anything is built and again after it is gone, so no test sees another's state.
 */
#include "SaveFixture.h"

#include <unistd.h>

#include <fstream>

#include "menus/OptionsMenu.h"
#include "platform/SceneLoader.h"
#include "platform/Storage.h"
#include "time/DayClock.h"
#include "time/EmotionHUDObj.h"

namespace dw::test {
namespace fs = std::filesystem;

void SaveFixture::SetUp() {
  ResetAllStatics();
  HudGroupObj::ResetStatics();
  DayClock::ResetStatics();
  OptionsMenu::ResetStatics();
  EnsureComponentsRegistered();
  root = TestTempDir("save");
  // Files left by a run that never reached TearDown would make a first visit look like a return.
  fs::remove_all(root);
  fs::create_directories(root / "assets/scenes");
  // The position in this list is the build index: house comes third, hence index 2 and the
  // data_2.dat of LevelPath.
  std::ofstream(root / "assets/scenes/build.json") << R"({ "scenes": ["mainMenu", "yard", "house"] })";
  std::ofstream(root / "assets/scenes/house.json") << R"({ "name": "house", "objects": [
      { "name": "Vase" },
      { "name": "Keys", "active": false },
      { "name": "Shelf", "active": false, "children": [ { "name": "Book" } ] },
      { "name": "Ball" } ] })";
  Storage::SetDataPath((root / "data").string());

  world = std::make_unique<World>();
  world->SetLoader(std::make_shared<SceneLoader>((root / "assets").string()));
  world->LoadNow("house");
  auto controller = std::make_shared<SceneObject>("HudGroup");
  hud = controller->Add<HudGroupObj>();
  auto clock = controller->Add<DayClock>();
  auto mood = controller->Add<EmotionHUDObj>();
  world->AddRoot(controller);
  hud->dayClock = clock;
  hud->emotionObj = mood;
  hud->saveObjList = {world->Find("Vase"), world->Find("Keys"), world->Find("Shelf"), world->Find("Shelf/Book"),
                      world->Find("Ball")};
  // A wrong path fails here instead of as a null object in Flags or SetFlags.
  for (auto& o : hud->saveObjList) ASSERT_TRUE(o);
  HudGroupObj::staticThis = hud;
  // Starts last, so that tests comparing the whole log see no lines from the setup.
  log = std::make_unique<LogCapture>();
}

void SaveFixture::TearDown() {
  log.reset();
  hud.Reset();
  HudGroupObj::ResetStatics();
  world.reset();
  fs::remove_all(root);
  ResetAllStatics();
  DayClock::ResetStatics();
  OptionsMenu::ResetStatics();
}

std::vector<bool> SaveFixture::Flags() const {
  std::vector<bool> out;
  // ActiveSelf ignores parents: Book reads true under the inactive Shelf.
  for (auto& o : hud->saveObjList) out.push_back(o->ActiveSelf());
  return out;
}

void SaveFixture::SetFlags(const std::vector<bool>& on) {
  // The list may be shorter than saveObjList but not longer.
  for (size_t i = 0; i < on.size(); ++i) hud->saveObjList[i]->SetActive(on[i]);
}

std::string SaveFixture::LevelPath() const { return (root / "data/data_2.dat").string(); }

void SaveFixture::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) const {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> SaveFixture::ReadFile(const std::string& path) const {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace dw::test
