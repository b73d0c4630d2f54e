// Small stand-ins for the game's scenes, under their real names (so they keep their build indexes
// and level file names): each carries the controller's HUD with its sound tables, and only the
// parts a menu or a story acts on. A test "launches" the game by starting a fresh world on the
// same data folder.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "../shell/ShellFixture.h"
#include "menus/MainMenu.h"
#include "menus/OptionsMenu.h"
#include "platform/Audio.h"
#include "platform/Input.h"

namespace dw::test {

// The shell's HUD scene with an effects channel, a music channel and clip tables named after the
// kinds, so the recording backend shows which sound was asked for.
inline std::string MenuHudScene(const std::string& extraRoots = "") {
  std::string s = HudScene(extraRoots);
  auto put = [&](const std::string& what, const std::string& with) {
    auto at = s.find(what);
    if (at != std::string::npos) s.replace(at, what.size(), with);
  };
  put(R"({ "type": "HudGroupObj",)",
      R"({ "type": "AudioChannel" }, { "type": "HudGroupObj",
        "audioSourceMusic": { "ref": "Hud/Music" },
        "audioClips": ["uncheck.ogg", "check.ogg", "reset-ask.ogg", "reset-done.ogg", "select.ogg"],
        "audioClipsMusic": ["music-day.ogg", "music-night.ogg", "music-ready.ogg"],)");
  put(R"("children": [ { "name": "Container")",
      R"("children": [ { "name": "Music", "components": [ { "type": "AudioChannel" } ] }, { "name": "Container")");
  return s;
}

class MenuTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    namespace fs = std::filesystem;
    static int counter = 0;
    sceneDir = (dw::test::TestTempDir() /
                ("dogweek-menu-scenes-" + std::to_string(::getpid()) + "-" + std::to_string(++counter)))
                   .string();
    fs::create_directories(sceneDir + "/animations");
    Write("mainMenu", R"(, { "name": "Menu", "components": [ { "type": "MainMenu" } ] })");
    Write("optionsMenu", R"(, { "name": "Options", "components": [ { "type": "OptionsMenu",
          "toggleSFX": { "ref": "Options/Sfx", "component": "Toggle" },
          "toggleMusic": { "ref": "Options/Music", "component": "Toggle" },
          "holdResetButton": { "ref": "Options/Hold" },
          "resetClickText": { "ref": "Options/Hold/Count", "component": "TextLabel" } } ],
        "children": [
          { "name": "Sfx", "components": [ { "type": "Toggle", "onValueChanged": { "target": { "ref": "Options" },
              "component": "OptionsMenu", "operation": "ToggleSfxVolume" } } ] },
          { "name": "Music", "components": [ { "type": "Toggle", "onValueChanged": { "target": { "ref": "Options" },
              "component": "OptionsMenu", "operation": "ToggleMusicVolume" } } ] },
          { "name": "Hold", "children": [ { "name": "Count", "components": [ { "type": "TextLabel" } ] } ] } ] })");
    Write("creditsScene", R"(, { "name": "Credits", "components": [ { "type": "CreditsScene" } ] })");
    Write("house", R"(, { "name": "Keys", "tag": "SaveMe" }, { "name": "Toy", "tag": "SaveMe" })");
    Write("neighborhood", R"(, { "name": "Flowers", "tag": "SaveMe" })");
    Write("cutscene1", R"(, { "name": "Story", "components": [ { "type": "StoryManagerAuto",
          "panelGroup": { "ref": "Panels" }, "nextSceneName": "house" } ] },
        { "name": "Panels", "children": [
          { "name": "P1", "components": [ { "type": "StoryPanel", "panelTime": 0.5 } ] } ] })");
    Write("cutscene2", "");
    Write("tricksMinigame", "");
    loader->AddSceneDir(sceneDir);  // its animations folder
  }
  void TearDown() override {
    ShellTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(sceneDir, ec);
  }

  // Each write goes to a folder of its own, searched first: the loader keeps what it read by path,
  // so a scene rewritten after it was loaded must not reuse the path.
  void Write(const std::string& name, const std::string& extraRoots) {
    std::string dir = sceneDir + "/w" + std::to_string(++writes_);
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/" + name + ".json") << MenuHudScene(extraRoots);
    loader->AddSceneDir(dir);
  }
  // A new run of the game on the same data folder, opened on `scene`, its first load finished.
  void Launch(const std::string& scene = "mainMenu") {
    Restart();
    world->LoadNow(scene);
    Step(3);
  }
  // Loads `scene` as a running game would (at the end of a frame) and finishes its level restore.
  void Go(const std::string& scene) {
    world->RequestLoad(scene);
    Step(3);
  }
  // The week as a player left it: the house's level file and the player file hold `day` and
  // `mood`, with the keys delivered (hidden) in the house.
  void StoreWeek(int day, int mood, int progress = 1) {
    Launch("house");
    SetDayAndMood(day, mood);
    Obj("Keys").SetActive(false);
    Hud().playerProgress = progress;
    SaveSystem::SaveDataCurrentLevel();
    SaveSystem::SaveDataPlayer();
  }
  template <class T>
  T& Part(const std::string& path) {
    return *world->Find(path)->Get<T>();
  }
  std::string Scene() const { return world->ActiveSceneName(); }
  int Day() { return Hud().dayClock->calenderDayNum; }
  int Mood() { return Hud().emotionObj->emotionNumber; }
  void SetDayAndMood(int day, int mood) {
    Hud().dayClock->calenderDayNum = day;
    Hud().emotionObj->emotionNumber = mood;
  }
  bool Exists(const std::string& fileName) { return std::filesystem::exists(dataDir + fileName); }
  // One-shots and track starts the recording backend saw since the last call.
  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (auto& c : Audio::Recorded())
      if (c.op == "once" || c.op == "play")
        out.push_back(c.op + " " + c.clip);
      else if (c.op == "stop")
        out.push_back("stop");
    Audio::ClearRecorded();
    return out;
  }

  std::string sceneDir;

 private:
  int writes_ = 0;
};

}  // namespace dw::test
