// The shipped HUD template: every reference the controller needs is wired, the panels start as the
// controller expects, and its buttons reach the right operations (also through the runner).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

#include "ShellFixture.h"
#include "dog/TouchDot.h"
#include "platform/Ui.h"

namespace dw::test {
namespace {

class HudTemplate : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    LoadNamed("house", R"({ "objects": [ { "template": "HudGroup" } ] })");
    Step(2);
    ASSERT_EQ(State(), S::READY);
  }
  void Click(const std::string& path) { Obj(path).Get<Button>()->Click(); }
};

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
  EXPECT_TRUE(hud.dayClock->Object().ActiveInHierarchy());
  EXPECT_TRUE(hud.emotionObj->Object().ActiveInHierarchy());
}

TEST_F(HudTemplate, PauseButtonsAndPanelButtonsCallTheirOperations) {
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

  Click("HudGroup/Container/PauseButton");
  Click("HudGroup/Container/PauseMenu/Panel/MainMenu");
  EXPECT_TRUE(world->LoadPending());
}

TEST(HudTemplateRun, ThePauseButtonPausesTheHouseThroughTheRunner) {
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
  for (std::string l; std::getline(in, l);)
    if (l.rfind("PROBE ", 0) == 0) probes.push_back(nlohmann::json::parse(l.substr(6)));
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(probes[0]["paused"], true);
  EXPECT_EQ(probes[0]["timeScale"], 0.0);
  EXPECT_EQ(probes[0]["hud"], "READY");
  EXPECT_EQ(probes[1]["paused"], false);
  EXPECT_EQ(probes[1]["timeScale"], 1.0);
}

}  // namespace
}  // namespace dw::test
