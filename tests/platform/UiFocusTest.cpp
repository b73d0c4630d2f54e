// The keys' focus: reading order whatever the draw order, the default a move lands on first, a
// panel that opens taking the focus and giving it back when it closes, a control mostly covered
// left out, and the ring drawn inside the screen for a control in its corner.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Fixture.h"
#include "platform/Input.h"
#include "platform/Keys.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/UiFocus.h"
#include "platform/World.h"

namespace dw::test {
namespace {

// Builds small button scenes as JSON text, taps keys one frame at a time and compares the paths
// and rectangles UiFocus reports with what a person would expect. The fixture's Key method carries
// a tap from Keys through a world frame to the focused path, and Tabs repeats it. Focus is read
// through static calls, so a test first loads a scene and steps one frame before asking for it.
std::string ButtonAt(const char* name, int x, int y, bool first = false) {
  return std::string(R"({ "name": ")") + name +
         R"(", "components": [ { "type": "UiRect", "anchor": [0, 0], "pivot": [0, 0], "offset": [)" +
         std::to_string(x) + ", " + std::to_string(y) + R"(], "size": [100, 60] }, { "type": "Button")" +
         (first ? R"(, "focusFirst": true)" : "") + " } ] }";
}

// Drawn in an order unlike the reading order: a row of two under a row of three, the pause in the
// corner, and a question panel (hidden) over everything with its safe answer second.
std::string Scene() {
  // Low1 sits 10 pixels below Low2 yet must count as the same row. Top2 and No carry focusFirst,
  // one for the screen and one for the panel.
  return R"({ "objects": [ { "name": "Hud", "components": [ { "type": "Canvas" } ], "children": [ )" +
         ButtonAt("Low2", 400, 300) + ", " + ButtonAt("Low1", 100, 310) + ", " + ButtonAt("Top3", 700, 100) + ", " +
         ButtonAt("Top1", 100, 110) + ", " + ButtonAt("Top2", 400, 100, true) + ", " + ButtonAt("Pause", 0, 0) + R"(,
    { "name": "Question", "active": false, "components": [ { "type": "UiRect", "stretch": true },
        { "type": "FillImage", "raycastTarget": true } ], "children": [ )" +
         ButtonAt("Yes", 300, 400) + ", " + ButtonAt("No", 500, 400, true) + " ] } ] } ] }";
}

class UiFocusTest : public WorldTest {
 protected:
  // The press and release come after both BeginFrame calls and before the world's frame, so that
  // single frame sees a whole tap.
  std::string Key(Key k) {
    Input::BeginFrame();
    Keys::BeginFrame();
    Keys::Press(k);
    Keys::Release(k);
    Time::BeginFrame(1.0f / 60);
    world->Frame();
    return UiFocus::FocusedPath();
  }
  // Keeps the path after each tap, so a test can compare the full route or ignore it and use only
  // the end position.
  std::vector<std::string> Tabs(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(Key(Key::NEXT));
    return out;
  }
  // The frame after the change lets the focus react before the test reads it. The path must exist
  // in the loaded scene.
  void Show(const char* path, bool on) {
    world->Find(path)->SetActive(on);
    Step(1);
  }
};

TEST_F(UiFocusTest, TabGoesInReadingOrderFromTheDefaultAndComesRound) {
  LoadJson(Scene());
  Step(1);
  EXPECT_EQ(UiFocus::Order(),
            (std::vector<std::string>{"Hud/Pause", "Hud/Top1", "Hud/Top2", "Hud/Top3", "Hud/Low1", "Hud/Low2"}))
      << "rows top to bottom, left to right, a row's small steps in height kept in it";
  EXPECT_FALSE(UiFocus::RingRect()) << "no ring before a key is pressed";
  EXPECT_EQ(Key(Key::PREVIOUS), "Hud/Top2") << "the first move, either way, lands on the default";
  // Five steps from Top2, third of six, pass the end: Low2 is followed by Pause, the first.
  EXPECT_EQ(Tabs(5), (std::vector<std::string>{"Hud/Top3", "Hud/Low1", "Hud/Low2", "Hud/Pause", "Hud/Top1"}));
  EXPECT_EQ(Key(Key::PREVIOUS), "Hud/Pause");
  EXPECT_EQ(Key(Key::UP), "Hud/Low2") << "with no dog to walk, the arrows move the focus too";
  EXPECT_EQ(Key(Key::RIGHT), "Hud/Pause");
}

TEST_F(UiFocusTest, APanelTakesTheFocusToItsDefaultAndGivesItBackWhenItCloses) {
  LoadJson(Scene());
  Step(1);
  // The first tap only lands on Top2; the second moves on to Top3.
  Tabs(2);
  ASSERT_EQ(UiFocus::FocusedPath(), "Hud/Top3");
  Show("Hud/Question", true);
  EXPECT_EQ(UiFocus::FocusedPath(), "Hud/Question/No") << "the question's safe answer, not a control under it";
  // No is the last of two in the panel, so the next step wraps to Yes.
  EXPECT_EQ(Tabs(2), (std::vector<std::string>{"Hud/Question/Yes", "Hud/Question/No"}))
      << "the focus stays in the open panel";
  Show("Hud/Question", false);
  EXPECT_EQ(UiFocus::FocusedPath(), "Hud/Top2") << "closed, back to the screen's default";
  ASSERT_TRUE(UiFocus::RingRect());
}

TEST_F(UiFocusTest, AfterThePointerTheFirstKeyShowsTheDefaultAgain) {
  LoadJson(Scene());
  Step(1);
  Tabs(3);  // Top3, Low1
  ASSERT_EQ(UiFocus::FocusedPath(), "Hud/Low1");
  // At scale 1 this point is clear of the visible buttons, so the pointer alone hides the ring.
  Input::BeginFrame();
  Input::PointerDown({1200, 700});
  Time::BeginFrame(1.0f / 60);
  world->Frame();
  Input::BeginFrame();
  Input::PointerUp();
  world->Frame();
  EXPECT_FALSE(UiFocus::RingRect()) << "the pointer hides the ring";
  // From Low1 a plain step would give Low2.
  EXPECT_EQ(Key(Key::NEXT), "Hud/Top2");
}

TEST_F(UiFocusTest, AControlMostlyCoveredIsLeftOut) {
  // The sheet spans x 280 to 370 and B spans 300 to 400, so 70 of B's 100 pixels are covered over
  // its full height.
  LoadJson(R"({ "objects": [ { "name": "Hud", "components": [ { "type": "Canvas" } ], "children": [ )" +
           ButtonAt("A", 100, 100) + ", " + ButtonAt("B", 300, 100) + R"(,
      { "name": "Sheet", "components": [ { "type": "UiRect", "anchor": [0, 0], "pivot": [0, 0], "offset": [280, 80],
          "size": [90, 100] }, { "type": "FillImage", "raycastTarget": true } ] } ] } ] })");
  Step(1);
  EXPECT_EQ(UiFocus::Order(), std::vector<std::string>{"Hud/A"});
}

TEST_F(UiFocusTest, TheRingStaysOnTheScreenAroundAControlInItsCorner) {
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{360, 640}, std::pair{2400, 1080}}) {
    Screen::Set(w, h);
    LoadJson(Scene());
    Step(1);
    // Lands on Top2; two steps back then reach Pause, whose corner is the screen's.
    Key(Key::NEXT);
    ASSERT_EQ(Key(Key::PREVIOUS), "Hud/Top1");
    ASSERT_EQ(Key(Key::PREVIOUS), "Hud/Pause");
    auto ring = UiFocus::RingRect();
    ASSERT_TRUE(ring) << w << "x" << h;
    EXPECT_GE(ring->x, 0);
    EXPECT_GE(ring->y, 0);
    EXPECT_LE(ring->x + ring->w, static_cast<float>(w));
    EXPECT_LE(ring->y + ring->h, static_cast<float>(h));
    // At 2400 x 1080 the factor is 1.5, so the ring must be wider than 150 pixels.
    EXPECT_GT(ring->w, 100 * std::min(w / 1280.0f, h / 720.0f)) << "round the button, not on it";
  }
}

}  // namespace
}  // namespace dw::test
