// A trick scene for tests: the shipped trick rig (so the buttons' wiring and layout are the real
// ones) under a small controller with named clips, with the groups the test asks for. The frame
// time is 1/8 s, exact in binary, so "more than 1.0 s" and "more than 3.0 s" fall on known frames.
#pragma once
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "Fixture.h"
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "platform/UiSystem.h"
#include "shell/HudGroupObj.h"
#include "time/DayClock.h"
#include "time/EmotionHUDObj.h"
#include "tricks/GoodTextPanel.h"
#include "tricks/TrainerHand.h"
#include "tricks/TrickDog.h"
#include "tricks/TrickGame.h"
#include "tricks/TrickGroup.h"

namespace dw {
inline void PrintTo(TrickGame::STATES s, std::ostream* os) { *os << EnumName(s); }
inline void PrintTo(TrickGame::TRICKS t, std::ostream* os) { *os << EnumName(t); }
inline void PrintTo(TrainerHand::STATES s, std::ostream* os) { *os << EnumName(s); }
}  // namespace dw

namespace dw::test {

using G = TrickGame::STATES;
using H = TrainerHand::STATES;
using T = TrickGame::TRICKS;

constexpr float kDt = 0.125f;

// The controller with what the trick game reaches: clock, meter, pause parts and clips by name.
inline std::string TrickHud() {
  return R"(
    { "name": "Hud", "components": [ { "type": "AudioChannel" }, { "type": "HudGroupObj",
        "containerObj": { "ref": "Hud/Container" },
        "dayClock": { "ref": "Hud/Container/Clock" },
        "emotionObj": { "ref": "Hud/Container/Meter" },
        "pauseMenu": { "ref": "Hud/Container/Pause" },
        "pauseButtonReg": { "ref": "Hud/Container/PauseReg" },
        "pauseButtonTrick": { "ref": "Hud/Container/PauseTrick" },
        "audioClips": [ "", "", "", "", "menu-select" ],
        "audioIrisTalkClips": [ "iris-talk" ],
        "audioDogBarkClips": [ "trick-bark" ],
        "audioIrisCommands": [ "cmd-jump", "cmd-sit", "cmd-crawl", "cmd-roll", "cmd-bark" ] } ],
      "children": [ { "name": "Container", "children": [
        { "name": "Clock", "components": [ { "type": "DayClock" } ] },
        { "name": "Meter", "components": [ { "type": "EmotionHUDObj" } ] },
        { "name": "Pause", "active": false, "components": [ { "type": "PauseMenu" } ] },
        { "name": "PauseReg" },
        { "name": "PauseTrick", "active": false } ] } ] })";
}

inline std::string Tricks(const std::vector<std::string>& v) {
  std::string s = "[";
  for (size_t i = 0; i < v.size(); ++i) s += (i ? ", \"" : "\"") + v[i] + "\"";
  return s + "]";
}

struct GroupSetup {
  std::vector<std::string> tricks;
  bool canRandomize = false;  // fixed lists unless a test is about the random ones
  bool randomize = false;
};

// The shipped rig with `groups` setting the lists of its first groups (up to its three), optionally
// the cave version with one animation object per entry of `animations`. Start() then cuts the
// rig's group list to `groups`.
inline std::string TrickScene(const std::vector<GroupSetup>& groups, bool cave = false, int animations = 0,
                              bool withHud = true) {
  std::string sets;
  for (size_t i = 0; i < groups.size(); ++i) {
    std::string g = "Group" + std::to_string(i + 1);
    sets += R"(, "Groups/)" + g + R"(": { "TrickGroup": { "trickList": )" + Tricks(groups[i].tricks) +
            R"(, "canRandomize": )" + (groups[i].canRandomize ? "true" : "false") + R"(, "randomize": )" +
            (groups[i].randomize ? "true" : "false") + " } }";
  }
  std::string anims, animRefs;
  for (int i = 0; i < animations; ++i) {
    anims += std::string(i ? ", " : "") + R"({ "name": "Anim)" + std::to_string(i + 1) + R"(", "active": false })";
    animRefs += std::string(i ? ", " : "") + R"({ "ref": "/Anims/Anim)" + std::to_string(i + 1) + R"(" })";
  }
  std::string roots;
  if (withHud) roots += TrickHud() + ", ";
  if (animations > 0) roots += R"({ "name": "Anims", "children": [ )" + anims + " ] }, ";
  roots += R"({ "template": "TrickRig", "set": {
      ".": { "TrickGame": { "caveVersion": )" +
           std::string(cave ? "true" : "false") + R"(, "animationList": [ )" + animRefs + " ] } }" + sets + " } }";
  return R"({ "objects": [ )" + roots + " ] }";
}

class TrickTest : public WorldTest {
 protected:
  // Writes a scene file the game may ask for by name (the house, the closing story).
  void AddScene(const std::string& name, const std::string& json) {
    namespace fs = std::filesystem;
    fs::path dir = dw::test::TestTempDir() / ("dogweek-trick-scenes-" + std::to_string(++sceneDirs_) + "-" +
                                              std::to_string(reinterpret_cast<uintptr_t>(this)));
    fs::create_directories(dir);
    std::ofstream(dir / (name + ".json")) << json;
    loader->AddSceneDir(dir.string());
  }
  // Loads the trick scene under its shipped name and runs frame 1 (the game's INIT frame).
  void Start(const std::vector<GroupSetup>& groups, bool cave = false, int animations = 0, bool withHud = true) {
    LoadNamed(cave ? "tricksCave" : "tricksMinigame", TrickScene(groups, cave, animations, withHud));
    // Cut in code, not with "set": the rig's own list is already waiting to be filled in when a
    // "set" of a shorter reference list is read.
    world->Find("Tricks")->Get<TrickGame>()->trickGroupList.resize(groups.size());
    Frame();
  }
  // A fresh world for the next case of a table of whole runs.
  void Restart() {
    TearDown();
    SetUp();
    frame_ = 0;
  }
  void Frame(int n = 1) {
    Step(n, kDt);
    frame_ += n;
  }
  // Runs up to and including frame `f` (frames counted from 1 at the scene start).
  void RunTo(int f) {
    ASSERT_GE(f, frame_) << "the table goes backwards";
    Frame(f - frame_);
  }
  TrickGame& Game() { return *TrickGame::staticThis; }
  TrainerHand& Hand() { return *Game().trainerHand; }
  TrickGroup& Group(int i) { return *Game().trickGroupList[static_cast<size_t>(i)]; }
  int Mood() { return HudGroupObj::staticThis->emotionObj->emotionNumber; }
  std::string Line() { return Game().introText->text; }
  bool Shown(const std::string& path) { return world->Find(path)->ActiveInHierarchy(); }
  std::string DogAnim() { return Game().trickDog->animator->CurrentState(); }
  std::string HandAnim() { return Hand().animator->CurrentState(); }
  // One-shot clips played since the last call.
  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (auto& c : Audio::Recorded())
      if (c.op == "once") out.push_back(c.clip);
    Audio::ClearRecorded();
    return out;
  }
  // A real press and release on a UI point (the click lands in the second frame).
  void PressAt(Vec2 p) {
    for (bool down : {true, false}) {
      Input::BeginFrame();
      Time::BeginFrame(kDt);
      if (down)
        Input::PointerDown(p);
      else
        Input::PointerUp();
      world->Frame();
      ++frame_;
    }
  }
  Vec2 CenterOf(const std::string& path) {
    auto c = UiSystem::ControlCenter(path);
    EXPECT_TRUE(c.has_value()) << path;
    return c.value_or(Vec2{});
  }
  int frame_ = 0;

 private:
  int sceneDirs_ = 0;
};

}  // namespace dw::test
