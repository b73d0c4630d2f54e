// The story sequencers: how long each panel stays (timed: its animation or its panelTime; manual:
// until the next button, which appears after half a second), what is on screen when the next
// scene loads, the mouse-controller lock, and the progress wipe at the end of the game.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "dog/PlayerDog.h"
#include "menus/StoryManager.h"
#include "menus/StoryManagerAuto.h"
#include "menus/StoryPanel.h"
#include "persistence/SaveSystem.h"
#include "platform/Keys.h"

namespace dw::test {
namespace {

struct PanelSpec {
  float panelTime;
  bool animated;  // plays "story-test": 8 frames at 2 per second, once (4 s)
  bool caption;
};

class StoryTest : public MenuTest {
 protected:
  void PressMovesOnButNotInThePanelsFirstMoment(void (*press)());
  void SetUp() override {
    MenuTest::SetUp();
    std::ofstream(sceneDir + "/animations/story-test.json") << R"({ "parameters": {}, "defaultState": "play",
      "states": [ { "name": "play", "frames": ["a.svg", "b.svg", "c.svg", "d.svg", "e.svg", "f.svg", "g.svg", "h.svg"], "frameRate": 2, "loop": false } ],
      "transitions": [] })";
  }
  // Writes "cutscene1" with one sequencer of `kind` over `panels`; extra children of the panel
  // group may be appended raw.
  void WriteStory(const char* kind, const std::vector<PanelSpec>& panels, bool deleteProgress = false,
                  const std::string& extraChildren = "") {
    std::string kids;
    for (size_t i = 0; i < panels.size(); ++i) {
      const PanelSpec& p = panels[i];
      std::string n = "P" + std::to_string(i + 1);
      if (i) kids += ",";
      kids += R"({ "name": ")" + n + R"(", "components": [ )";
      if (p.animated)
        kids += R"({ "type": "Sprite" }, { "type": "AnimationController", "controller": "story-test" }, )";
      kids += R"({ "type": "StoryPanel", "panelTime": )" + std::to_string(p.panelTime);
      if (p.caption) kids += R"(, "textBox": { "ref": "Panels/)" + n + R"(/Caption" })";
      kids += R"( } ])";
      if (p.caption) kids += R"(, "children": [ { "name": "Caption" } ])";
      kids += " }";
    }
    std::string sequencer =
        R"({ "type": ")" + std::string(kind) +
        R"(", "panelGroup": { "ref": "Panels" }, "nextButton": { "ref": "Next" }, "nextSceneName": "house")";
    if (std::string(kind) == "StoryManagerAuto")
      sequencer += std::string(R"(, "deleteProgress": )") + (deleteProgress ? "true" : "false");
    sequencer += " }";
    Write("cutscene1", R"(, { "name": "Story", "components": [ )" + sequencer + R"( ] }, { "name": "Next" },
        { "name": "Panels", "children": [ )" +
                           kids + extraChildren + " ] }");
  }
  void Open() {
    Launch("mainMenu");
    world->RequestLoad("cutscene1");
    Step(2);  // the load, then the first frame of the story: its first panel is turned on
    ASSERT_EQ(Scene(), "cutscene1");
  }
  // Index of the panel shown, -1 for none; several shown is a fault of its own.
  int ShownPanel() {
    int shown = -1;
    for (int i = 1; world->Find("Panels/P" + std::to_string(i)); ++i)
      if (world->Find("Panels/P" + std::to_string(i))->ActiveSelf()) {
        EXPECT_EQ(shown, -1) << "two panels at once";
        shown = i - 1;
      }
    return shown;
  }
  SceneObject* StoryObject() { return world->Find("Story").Get(); }
};

TEST_F(StoryTest, TimedPanelsStayForTheirTimeOrUntilTheirAnimationHasNearlyPlayed) {
  // panelTime 2.0 without animation; an animation of 4 s (its panelTime of 10 is not used); a
  // short panel without caption; then the scene loads.
  WriteStory("StoryManagerAuto", {{2.0f, false, true}, {10.0f, true, true}, {0.5f, false, false}});
  const float dt = 0.125f;  // exact in binary, so the strict thresholds fall on known frames
  ASSERT_NO_FATAL_FAILURE(Open());
  std::vector<float> stayed;
  std::vector<float> animAtSwitch;
  int current = ShownPanel();
  float since = 0;
  ASSERT_EQ(current, 0);
  for (int frame = 0; frame < 200 && Scene() == "cutscene1"; ++frame) {
    Ref<StoryPanel> before =
        current >= 0 ? world->Find("Panels/P" + std::to_string(current + 1))->Get<StoryPanel>() : Ref<StoryPanel>();
    float anim = before && before->animator ? before->animator->NormalizedTime() : -1;
    Step(1, dt);
    since += dt;
    if (Scene() != "cutscene1") {
      stayed.push_back(since);
      break;
    }
    int now = ShownPanel();
    if (now != current) {
      stayed.push_back(since);
      animAtSwitch.push_back(anim);
      current = now;
      since = 0;
    }
  }
  ASSERT_EQ(stayed.size(), 3u);
  EXPECT_GT(stayed[0], 2.0f);
  EXPECT_LE(stayed[0], 2.0f + dt);
  // The animated panel moves on once 95 % of its 4 s have played, before its last frame is over
  // and long before its panelTime.
  EXPECT_GE(animAtSwitch[1], 0.95f);
  EXPECT_LT(animAtSwitch[1], 1.0f);
  EXPECT_LT(stayed[1], 4.0f + dt);
  EXPECT_GT(stayed[2], 0.5f);
  EXPECT_LE(stayed[2], 0.5f + dt);
  EXPECT_EQ(Scene(), "house");
}

// A tap, or Space/Enter for a keyboard player, moves a timed story on.
void StoryTest::PressMovesOnButNotInThePanelsFirstMoment(void (*press)()) {
  WriteStory("StoryManagerAuto", {{5.0f, false, true}, {5.0f, false, true}, {5.0f, false, true}});
  ASSERT_NO_FATAL_FAILURE(Open());
  auto frame = [&] {
    Input::BeginFrame();
    Keys::BeginFrame();
    press();
    Time::BeginFrame(0.1f);
    world->Frame();
  };
  Step(1, 0.1f);
  frame();  // 0.2 s on: too soon
  EXPECT_EQ(ShownPanel(), 0);
  Step(3, 0.1f);
  frame();
  EXPECT_EQ(ShownPanel(), 1) << "a press after the first moment moves on";
  Step(10, 0.1f);
  EXPECT_EQ(ShownPanel(), 1) << "without a press the panel keeps its time";
  Step(45, 0.1f);
  EXPECT_EQ(ShownPanel(), 2) << "and then moves on by itself";
}

TEST_F(StoryTest, ATapMovesATimedStoryOnButNotInThePanelsFirstMoment) {
  PressMovesOnButNotInThePanelsFirstMoment([] {
    Input::PointerDown({640, 360});
    Input::PointerUp();
  });
}

TEST_F(StoryTest, SpaceOrEnterMovesATimedStoryOnButNotInThePanelsFirstMoment) {
  PressMovesOnButNotInThePanelsFirstMoment([] {
    Keys::Press(Key::PRESS);
    Keys::Release(Key::PRESS);
  });
}

TEST_F(StoryTest, TimedStoryHidesTheHudHoldsTheClockAndKeepsItsLastPictureForTheLoad) {
  WriteStory("StoryManagerAuto", {{1.0f, false, true}, {1.0f, false, true}});
  ASSERT_NO_FATAL_FAILURE(Open());
  DayClock::hourCount = 7;
  DayClock::minuteCount = 0;
  Step(50);  // most of the first panel
  EXPECT_FALSE(Shown("Hud/Container"));
  EXPECT_EQ(DayClock::hourCount, 7);
  EXPECT_EQ(DayClock::minuteCount, 0);
  EXPECT_EQ(HudGroupObj::mouseController.Get(), StoryObject());
  EXPECT_FALSE(Shown("Next")) << "the timed sequencer never shows its button";

  auto& story = Part<StoryManagerAuto>("Story");
  story.NextButtonPressed();  // a press skips a panel at once
  EXPECT_EQ(ShownPanel(), 1);
  EXPECT_TRUE(Shown("Panels/P2/Caption"));
  EXPECT_FALSE(Shown("Panels/P1/Caption"));
  story.NextButtonPressed();  // past the last panel: the load is asked for
  EXPECT_TRUE(world->LoadPending());
  EXPECT_EQ(ShownPanel(), 1) << "the last picture stays on screen while the next scene loads";
  EXPECT_FALSE(HudGroupObj::mouseController.IsSet()) << "the lock is handed back before the load";
  Step(1);
  EXPECT_EQ(Scene(), "house");
}

TEST_F(StoryTest, ManualPanelsWaitForThePressOfAButtonThatAppearsAfterHalfASecond) {
  WriteStory("StoryManager", {{2.0f, false, true}, {2.0f, true, true}, {2.0f, false, false}});
  ASSERT_NO_FATAL_FAILURE(Open());
  auto& story = Part<StoryManager>("Story");
  EXPECT_TRUE(Shown("Hud/Container")) << "the manual sequencer leaves the HUD as it is";
  for (int panel = 0; panel < 3; ++panel) {
    SCOPED_TRACE(panel);
    EXPECT_EQ(ShownPanel(), panel);
    EXPECT_FALSE(Shown("Next"));
    Step(4, 0.125f);  // 0.5 s is not more than 0.5 s
    EXPECT_FALSE(Shown("Next"));
    Step(1, 0.125f);
    EXPECT_TRUE(Shown("Next"));
    Step(300);  // panels do not move on by themselves, animated or not
    EXPECT_EQ(ShownPanel(), panel);
    story.NextButtonPressed();
    if (panel < 2) {
      EXPECT_EQ(ShownPanel(), panel + 1);
    }
  }
  EXPECT_TRUE(world->LoadPending());
  EXPECT_EQ(ShownPanel(), -1) << "the manual sequencer hides its last panel before the load";
  EXPECT_FALSE(HudGroupObj::mouseController.IsSet());
  Step(1);
  EXPECT_EQ(Scene(), "house");
}

TEST_F(StoryTest, TheEndOfTheGameWipesTheSavesSoTheNextPlayStartsOver) {
  StoreWeek(4, 40);
  ASSERT_TRUE(Exists("/data_1.dat"));
  WriteStory("StoryManagerAuto", {{0.2f, false, true}}, true);
  Launch("mainMenu");
  ASSERT_EQ(Hud().playerProgress, 1);
  auto dog = AddLive<PlayerDog>("Dog");
  dog->Object().SetPosition({30, 2, 2});
  world->RequestLoad("cutscene1");
  Step(30);
  EXPECT_FALSE(Exists("/data_1.dat"));
  EXPECT_FALSE(Exists(SaveSystem::playerFileName));
  EXPECT_EQ(Hud().playerProgress, 0);
  EXPECT_EQ(Day(), 0);
  EXPECT_EQ(Mood(), 70);
  EXPECT_EQ(dog->Object().Position().x, PlayerDog::startPos.x);

  Launch("mainMenu");
  Part<MainMenu>("Menu").PlayGame();
  Step(1);
  EXPECT_EQ(Scene(), "cutscene1");
}

TEST_F(StoryTest, WithoutTheWipeTheSavesStay) {
  StoreWeek(4, 40);
  WriteStory("StoryManagerAuto", {{0.2f, false, true}}, false);
  ASSERT_NO_FATAL_FAILURE(Open());
  Step(30);
  EXPECT_EQ(Scene(), "house");
  EXPECT_TRUE(Exists("/data_1.dat"));
  EXPECT_TRUE(Exists(SaveSystem::playerFileName));
}

TEST_F(StoryTest, AChildWithoutAPanelIsLeftOutAndTheStoryGoesOn) {
  for (const char* kind : {"StoryManagerAuto", "StoryManager"}) {
    SCOPED_TRACE(kind);
    WriteStory(kind, {{0.2f, false, false}, {0.2f, false, false}}, false, R"(, { "name": "Stray" })");
    log.Clear();
    Open();
    Step(1);
    size_t panels = std::string(kind) == "StoryManager" ? Part<StoryManager>("Story").panels.size()
                                                        : Part<StoryManagerAuto>("Story").panels.size();
    EXPECT_EQ(panels, 2u);
    EXPECT_TRUE(log.Contains("Story: Stray has no StoryPanel and is left out"));
  }
}

TEST_F(StoryTest, AnEmptyPanelGroupLoadsTheNextSceneAtOnce) {
  WriteStory("StoryManagerAuto", {});
  Launch("mainMenu");
  world->RequestLoad("cutscene1");
  Step(1);
  ASSERT_EQ(Scene(), "cutscene1");
  Step(1);
  EXPECT_EQ(Scene(), "house");
}

}  // namespace
}  // namespace dw::test
