// The shipped HUD template: every reference the controller needs is wired, the panels start as the
// controller expects, and its buttons reach the right operations (also through the runner).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "ShellFixture.h"
#include "dog/TouchDot.h"
#include "platform/Input.h"
#include "platform/Ui.h"

namespace dw::test {
namespace {

// Checks the HUD template at two levels. Tests on the fixture load a one-object scene, step it
// until the shell reports READY, then inspect references and active flags or call button handlers
// directly. Runner tests start the binary headless with a script of frame-numbered commands and
// read state back from the PROBE lines it prints. Pause state is judged mainly by the time scale,
// 0 while paused and 1 while running, and steps within a test build on the state the previous ones
// left.
class HudTemplate : public ShellTest {
 protected:
  // The base set-up runs before the scene is loaded. A fatal failure here makes gtest skip the
  // test body, so no test runs against a HUD that is not READY.
  void SetUp() override {
    ShellTest::SetUp();
    LoadNamed("house", R"({ "objects": [ { "template": "HudGroup" } ] })");
    Step(2);
    ASSERT_EQ(State(), S::READY);
  }
  // Goes straight to the Button component with no pointer position, so these clicks say nothing
  // about whether a button can be reached on screen; the runner tests cover that.
  void Click(const std::string& path) { Obj(path).Get<Button>()->Click(); }
};

// A panel's picture draws its rows and header where its children are placed only when it is drawn
// at its own shape: stretched, the help panel's two-line rows began above their rounded rows.
TEST_F(HudTemplate, PanelsAreDrawnAtTheShapeOfTheirPicture) {
  // Counts the panels compared, so the test cannot pass merely because no object matched the
  // filter.
  int panels = 0;
  world->ForEachObject([&](SceneObject& o) {
    auto img = o.Get<FillImage>();
    auto rect = o.Get<UiRect>();
    // rfind with position 0 is a prefix test: it matches only sprites whose name begins with the
    // panel prefix.
    if (!img || !rect || img->sprite.rfind("hud/panel-", 0) != 0) return;
    ++panels;
    std::ifstream in(std::string(DOGWEEK_ASSETS) + "/art/" + img->sprite);
    // Only the first 512 bytes are searched. A file that cannot be opened leaves the buffer all
    // zeros, so the width search below fails and names the sprite.
    std::string head(512, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // The root element's first width="..." height="..." pair (std::regex trips GCC 12's
    // maybe-uninitialized warning under the sanitizers).
    const auto size_at = head.find("width=\"");
    // Inside the lambda a failed ASSERT returns from this call only; the remaining objects are
    // still visited.
    ASSERT_NE(size_at, std::string::npos) << img->sprite;
    // Searching onward from the width means the picture must give its width before its height.
    const auto height_at = head.find("height=\"", size_at);
    ASSERT_NE(height_at, std::string::npos) << img->sprite;
    // The offsets 7 and 8 skip past the attribute name, equals sign and opening quote; stod then
    // stops at the first character that is not part of a number.
    const double w = std::stod(head.substr(size_at + 7)), h = std::stod(head.substr(height_at + 8));
    // The tolerance is half a percent of the picture's own ratio: for a 400x200 picture, ratio 2
    // with a margin of 0.01, a 401x200 rect passes and a 404x200 one fails.
    EXPECT_NEAR(rect->size.x / rect->size.y, w / h, 0.005 * w / h)
        << o.Path() << ": " << rect->size.x << "x" << rect->size.y << " draws " << img->sprite << " (" << w << "x" << h
        << ")";
  });
  EXPECT_GE(panels, 3) << "the help and pause panels and the quit question";
}

TEST_F(HudTemplate, EveryControllerReferenceIsWired) {
  HudGroupObj& hud = Hud();
  EXPECT_TRUE(hud.containerObj);
  EXPECT_TRUE(hud.helpPanel);
  EXPECT_TRUE(hud.touchDot);
  EXPECT_TRUE(hud.coverObj);
  EXPECT_TRUE(hud.dayClock);
  EXPECT_TRUE(hud.emotionObj);
  EXPECT_TRUE(hud.alertComingHome);
  EXPECT_TRUE(hud.pauseMenu);
  EXPECT_TRUE(hud.pauseButtonReg);
  EXPECT_TRUE(hud.pauseButtonTrick);
  // Everything the HUD shows lives under the container, so the menus can hide it in one go.
  for (SceneObject* o : {hud.helpPanel.Get(), hud.coverObj.Get(), &hud.dayClock->Object(), &hud.emotionObj->Object(),
                         hud.alertComingHome.Get(), &hud.pauseMenu->Object(), hud.pauseButtonReg.Get(),
                         hud.pauseButtonTrick.Get(), &hud.touchDot->Object()}) {
    bool under = false;
    // The walk starts at the parent and goes up to the root, so nesting at any depth below the
    // container counts.
    for (SceneObject* p = o->Parent(); p; p = p->Parent()) under = under || p == hud.containerObj.Get();
    EXPECT_TRUE(under) << o->Path();
  }
}

TEST_F(HudTemplate, PanelsStartHiddenAndTheRegularLayoutShown) {
  HudGroupObj& hud = Hud();
  EXPECT_FALSE(hud.helpPanel->ActiveSelf());
  EXPECT_FALSE(hud.coverObj->ActiveSelf());
  EXPECT_FALSE(hud.pauseMenu->Object().ActiveSelf());
  EXPECT_FALSE(hud.alertComingHome->ActiveSelf());
  EXPECT_FALSE(hud.touchDot->Object().ActiveSelf());
  EXPECT_TRUE(hud.pauseButtonReg->ActiveSelf());
  EXPECT_FALSE(hud.pauseButtonTrick->ActiveSelf());
  // ActiveInHierarchy also needs every ancestor active, so these two lines prove the container
  // itself starts shown.
  EXPECT_TRUE(hud.dayClock->Object().ActiveInHierarchy());
  EXPECT_TRUE(hud.emotionObj->Object().ActiveInHierarchy());
}

TEST_F(HudTemplate, PauseButtonsAndPanelButtonsCallTheirOperations) {
  // The trick button starts inactive, yet its handler can be called directly. Each pass resumes
  // before the next, so the second button also starts from a running game.
  for (const char* button : {"HudGroup/Container/PauseButton", "HudGroup/Container/PauseButtonTrick"}) {
    Click(button);
    EXPECT_EQ(Time::Scale(), 0.0f) << button;
    EXPECT_TRUE(Shown("HudGroup/Container/PauseMenu"));
    Click("HudGroup/Container/PauseMenu/Panel/Resume");
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_FALSE(Shown("HudGroup/Container/PauseMenu"));
  }

  Hud().OpenHelpPanel();
  Step();
  EXPECT_EQ(Time::Scale(), 0.0f);
  Click("HudGroup/Container/HelpPanel/Panel/Close");
  EXPECT_FALSE(Shown("HudGroup/Container/HelpPanel"));
  EXPECT_EQ(Time::Scale(), 1.0f);

  // This goes last because it leaves a scene load pending; the test checks the request and never
  // steps into the new scene.
  Click("HudGroup/Container/PauseButton");
  Click("HudGroup/Container/PauseMenu/Panel/MainMenu");
  EXPECT_TRUE(world->LoadPending());
}

TEST(HudTemplateRun, ThePauseButtonPausesTheHouseThroughTheRunner) {
  // Each script line is a frame number and a command. Probes come two frames after the click they
  // check, and the run of 24 frames outlasts the last one.
  std::string script = WriteTempFile("shell-pause.txt",
                                     "5 click HudGroup/Container/HelpPanel/Panel/Close\n"
                                     "10 click HudGroup/Container/PauseButton\n"
                                     "12 probe\n"
                                     "20 click HudGroup/Container/PauseMenu/Panel/Resume\n"
                                     "22 probe\n");
  std::string out, err;
  ASSERT_EQ(RunBinary({"--headless", "--scene", "house", "--frames", "24", "--script", script}, out, err), 0) << err;
  std::vector<nlohmann::json> probes;
  std::istringstream in(out);
  // The output may hold other lines; only those starting with the six-character PROBE tag are
  // parsed, with the tag cut off.
  for (std::string l; std::getline(in, l);)
    if (l.rfind("PROBE ", 0) == 0) probes.push_back(nlohmann::json::parse(l.substr(6)));
  // Fatal, because the lines below index both probes.
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(probes[0]["paused"], true);
  EXPECT_EQ(probes[0]["timeScale"], 0.0);
  EXPECT_EQ(probes[0]["hud"], "READY");
  EXPECT_EQ(probes[1]["paused"], false);
  EXPECT_EQ(probes[1]["timeScale"], 1.0);
}

TEST_F(HudTemplate, FocusLossPausesAndTheGameStaysPausedWhenFocusReturns) {
  struct Case {
    const char* name;
    bool menuUse;  // a menu or story scene has hidden the HUD
    bool pausedAfter;
  };
  // Runs one whole frame by hand, setting focus after the input frame begins and before the world
  // runs, so that the world's frame sees the change.
  auto focusFrame = [&](bool has) {
    Input::BeginFrame();
    Input::SetFocus(has);
    Time::BeginFrame(1.0f / 60);
    world->Frame();
  };
  for (const Case& c : {Case{"gameplay", false, true}, Case{"hud_hidden_by_a_menu", true, false}}) {
    if (c.menuUse) Hud().SetMenuUse();
    focusFrame(false);
    EXPECT_EQ(Shown("HudGroup/Container/PauseMenu"), c.pausedAfter) << c.name;
    EXPECT_EQ(Time::Scale(), c.pausedAfter ? 0.0f : 1.0f) << c.name;
    focusFrame(true);
    Step(2);
    EXPECT_EQ(Time::Scale(), c.pausedAfter ? 0.0f : 1.0f) << c.name << ": focus back, still as it was";
    // A second loss catches a handler that toggles: it would take the paused case from 0 back to
    // 1.
    focusFrame(false);
    EXPECT_EQ(Time::Scale(), c.pausedAfter ? 0.0f : 1.0f) << c.name << ": losing focus again does not resume";
    focusFrame(true);
    // Resuming and restoring gameplay use put the HUD back for the next case, which expects a time
    // scale of 1.
    if (c.pausedAfter) Click("HudGroup/Container/PauseMenu/Panel/Resume");
    Hud().SetGameplayUse();
  }
}

// Presses through the runner, which hit-test the HUD as a player's finger does.
std::vector<nlohmann::json> RunHouse(const std::string& name, const std::string& script, int frames) {
  std::string out, err;
  // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns a
  // value; callers check the probe count before indexing.
  EXPECT_EQ(RunBinary({"--headless", "--scene", "house", "--frames", std::to_string(frames), "--script",
                       WriteTempFile(name, script)},
                      out, err),
            0)
      << err;
  std::vector<nlohmann::json> probes;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);)
    if (l.rfind("PROBE ", 0) == 0) probes.push_back(nlohmann::json::parse(l.substr(6)));
  return probes;
}

TEST(HudTemplateRun, ThePauseButtonPressedAgainResumes) {
  // The same button is pressed at frames 10 and 20. The second press is hit-tested with the pause
  // menu open, so a panel covering the button would leave the game paused at frame 22.
  auto probes = RunHouse("shell-pause-toggle.txt",
                         "5 click HudGroup/Container/HelpPanel/Panel/Close\n"
                         "10 click HudGroup/Container/PauseButton\n12 probe\n"
                         "20 click HudGroup/Container/PauseButton\n22 probe\n",
                         24);
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(probes[0]["paused"], true);
  EXPECT_EQ(probes[1]["paused"], false) << "the button stays above the pause panel";
  EXPECT_EQ(probes[1]["timeScale"], 1.0);
}

TEST(HudTemplateRun, FocusLostPausesTheHouseAndFocusGainedLeavesItPaused) {
  // Focus changes arrive as script commands here, and each is probed one frame later.
  auto probes = RunHouse("shell-focus.txt",
                         "5 click HudGroup/Container/HelpPanel/Panel/Close\n"
                         "10 focus lost\n11 probe\n20 focus gained\n21 probe\n",
                         22);
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(probes[0]["paused"], true);
  EXPECT_EQ(probes[0]["timeScale"], 0.0);
  EXPECT_EQ(probes[1]["paused"], true);
  EXPECT_EQ(probes[1]["timeScale"], 0.0);
}

}  // namespace
}  // namespace dw::test
