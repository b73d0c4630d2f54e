// Speech and thought bubbles stay readable: at every screen shape a bubble that would run under
// the clock or the mood panel, or off an edge, is moved just clear of it, and goes back to its
// place on the character once nothing is in the way.
#include <gtest/gtest.h>

#include <string>

#include "../shell/ShellFixture.h"
#include "platform/Camera.h"
#include "platform/Screen.h"
#include "platform/Sprite.h"
#include "platform/UiLayout.h"

namespace dw::test {
namespace {

// The shell's HUD with its clock and meter laid out as the game's: top-left and top-right panels.
std::string HudWithPanels(const std::string& extraRoots) {
  std::string s = HudScene(extraRoots);
  auto put = [&](const std::string& what, const std::string& with) {
    auto at = s.find(what);
    ASSERT_NE(at, std::string::npos) << what;
    s.replace(at, what.size(), with);
  };
  put(R"({ "name": "Container", "children": [)",
      R"({ "name": "Container", "components": [ { "type": "Canvas", "referenceResolution": [1000, 800] },
          { "type": "UiRect", "stretch": true } ], "children": [)");
  put(R"({ "name": "Clock", "components": [)",
      R"({ "name": "Clock", "components": [ { "type": "UiRect", "anchor": [0, 0], "pivot": [0, 0],
          "offset": [12, 12], "size": [300, 176] },)");
  put(R"({ "name": "Meter", "components": [)",
      R"({ "name": "Meter", "components": [ { "type": "UiRect", "anchor": [1, 0], "pivot": [1, 0],
          "offset": [-12, 12], "size": [300, 96] },)");
  return s;
}

class HudClearanceTest : public ShellTest {
 protected:
  PixelRect BubbleOnScreen() {
    SceneObject& b = *world->Find("Speaker/Bubble");
    auto cam = Camera::Main();
    auto sprite = b.Get<Sprite>();
    float ppu = cam->PixelsPerUnit();
    Vec2 c = cam->WorldToScreen(b.Position().XY());
    float w = sprite->size.x * ppu, h = sprite->size.y * ppu;
    return {c.x - w / 2, c.y - h / 2, w, h};
  }
  static bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  }
};

TEST_F(HudClearanceTest, ABubbleIsNeverUnderAPanelNorOffTheScreen) {
  struct Case {
    const char* name;
    Vec2 speaker;  // world position of the character; the bubble is 2 units above
  };
  const Case cases[] = {{"under the clock", {-6, 2.5f}},
                        {"under the mood meter", {6, 2.5f}},
                        {"off the left edge", {-20, 0}},
                        {"off the right edge and under the meter", {20, 3}}};
  for (const char* shape : {"1280x720", "2400x1080", "1080x2400", "360x640"})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(shape) + ": " + c.name);
      Restart();
      LoadNamed("house",
                HudWithPanels(R"(,
        { "name": "Cam", "position": [0, 0, -10], "components": [ { "type": "Camera", "orthographicSize": 5 } ] },
        { "name": "Speaker", "position": [)" +
                              std::to_string(c.speaker.x) + ", " + std::to_string(c.speaker.y) + R"(, 0], "children": [
          { "name": "Bubble", "position": [0, 2, 0], "components": [
            { "type": "Sprite", "sprite": "bubbles/speech.svg", "size": [5.6, 2.1] },
            { "type": "HudClearance" } ] } ] })"));
      int w = 0, h = 0;
      ASSERT_EQ(std::sscanf(shape, "%dx%d", &w, &h), 2);
      Screen::Set(w, h);
      Step(3);
      PixelRect bubble = BubbleOnScreen();
      EXPECT_GE(bubble.x, -0.5f);
      EXPECT_LE(bubble.x + bubble.w, static_cast<float>(w) + 0.5f);
      EXPECT_GE(bubble.y, -0.5f);
      for (const char* panel : {"Hud/Container/Clock", "Hud/Container/Meter"})
        EXPECT_FALSE(Overlap(bubble, *UiLayout::RectOf(*world->Find(panel)))) << panel;
    }
}

TEST_F(HudClearanceTest, WithNothingInTheWayTheBubbleGoesBackOnItsCharacter) {
  LoadNamed("house", HudWithPanels(R"(,
    { "name": "Cam", "position": [0, 0, -10], "components": [ { "type": "Camera", "orthographicSize": 5 } ] },
    { "name": "Speaker", "position": [-6, 1.5, 0], "children": [
      { "name": "Bubble", "position": [0, 2, 0], "components": [
        { "type": "Sprite", "sprite": "bubbles/speech.svg", "size": [5.6, 2.1] }, { "type": "HudClearance" } ] } ] })"));
  Screen::Set(1280, 720);
  Step(3);
  SceneObject& bubble = *world->Find("Speaker/Bubble");
  EXPECT_LT(bubble.LocalPosition().y, 2 - 0.5f) << "moved down below the clock";
  world->Find("Speaker")->SetPosition({0, -2, 0});
  Step(1);
  EXPECT_NEAR(bubble.LocalPosition().x, 0, 1e-4f);
  EXPECT_NEAR(bubble.LocalPosition().y, 2, 1e-4f);
  // The clock hidden (a trick scene, the night): nothing to keep clear of.
  world->Find("Speaker")->SetPosition({-6, 1.5f, 0});
  world->Find("Hud/Container/Clock")->SetActive(false);
  Step(1);
  EXPECT_NEAR(bubble.LocalPosition().y, 2, 1e-4f);
}

}  // namespace
}  // namespace dw::test
