// UI: layout on different screen shapes, buttons and toggles bound by name, bad bindings rejected
// at load, presses taken by the UI before the world, and what DrawUi asks the renderer to draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Fixture.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Renderer.h"
#include "platform/SceneLoader.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "platform/UiLayout.h"
#include "platform/UiSystem.h"

namespace dw::test {
namespace {

// Loads small JSON scenes into the fixture's world, sets a screen shape, feeds pointer events and
// compares the resulting rectangles, log lines and draw calls with worked-out values. A click test
// asks for a control's centre, presses there for one or two frames, then reads what the bound
// ContactLogger wrote. Reading the log empties it, so the order of presses and reads matters. Two
// tests load the game's own scenes from the asset folder instead, and the drawing tests swap the
// real renderer for one that records its calls.
class UiTest : public WorldTest {
 protected:
  // The expectation records a wrong path but does not stop the test, and the reference is taken
  // regardless, so the path must name an object of the loaded scene.
  SceneObject& Obj(const char* path) {
    auto r = world->Find(path);
    EXPECT_TRUE(r) << path;
    return *r;
  }
  // One frame with the pointer pressed at p (and, when `release`, a second frame releasing it).
  void Press(Vec2 p, bool release = true) {
    // The new input frame has to begin before the pointer event, so that the press belongs to the
    // frame the world then runs.
    Input::BeginFrame();
    Time::BeginFrame(1.0f / 60);
    Input::PointerDown(p);
    world->Frame();
    // Read after the world's frame, because the UI claims the press while that frame runs.
    takenOnPress = Input::PressTakenByUi();
    // The pointer stays down here, so the caller must end the press itself; takenOnRelease keeps
    // the value of an earlier press.
    if (!release) return;
    Input::BeginFrame();
    Time::BeginFrame(1.0f / 60);
    Input::PointerUp();
    world->Frame();
    takenOnRelease = Input::PressTakenByUi();
  }
  // A hidden control has no centre. The failure is then recorded and a default point returned, so
  // the test runs on instead of reading an empty optional.
  Vec2 CenterOf(const char* path) {
    auto c = UiSystem::ControlCenter(path);
    EXPECT_TRUE(c) << path;
    return c.value_or(Vec2{});
  }
  // Clears the whole log, including lines that did not match, so a call sees only what was logged
  // since the last one. The match is case-sensitive.
  std::vector<std::string> LinesWith(const std::string& word) {
    std::vector<std::string> out;
    for (auto& l : log.Lines())
      if (l.find(word) != std::string::npos) out.push_back(l);
    log.Clear();
    return out;
  }
  bool takenOnPress = false, takenOnRelease = false;
};

// ---- layout ------------------------------------------------------------------------------

struct LayoutCase {
  const char* name;
  int screenW, screenH;
  // Left, top, right, bottom, in screen pixels: {90, 0, 0, 30} is a notch on the left and a bar at
  // the bottom.
  SafeInsets safe;
  // Expected x, y, width and height in screen pixels, with y growing downwards from the top left.
  PixelRect topLeft, bottomRight, panel, panelCorner;
  PixelRect cover;  // a stretched child of the canvas
};
// GoogleTest finds this by argument lookup and prints the row's name in failure messages instead
// of the struct's raw bytes.
inline void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class Layout : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

// Worked for PhoneLandscapeWithNotch: the scale is 1.5 and the safe area runs from x 90 to 2400
// and y 0 to 1050. TopLeft starts at 90 + 10 * 1.5 = 105. The panel is 600 x 300 around the safe
// centre (1245, 525), so it starts at (945, 375). Its corner child ends at the panel's right edge,
// 1545 - 75 = 1470.
TEST_P(Layout, AnchoredRectsAtTheScreensShape) {
  const LayoutCase& c = GetParam();
  Screen::Set(c.screenW, c.screenH);
  Screen::SetInsets(c.safe);
  LoadJson(
      R"({ "objects": [ { "name": "Hud", "components": [ { "type": "Canvas", "referenceResolution": [1280, 720] } ],
    "children": [
      { "name": "TopLeft", "components": [ { "type": "UiRect", "anchor": [0, 0], "pivot": [0, 0], "offset": [10, 10],
          "size": [100, 50] } ] },
      { "name": "BottomRight", "components": [ { "type": "UiRect", "anchor": [1, 1], "pivot": [1, 1],
          "offset": [-10, -10], "size": [200, 100] } ] },
      { "name": "Panel", "components": [ { "type": "UiRect", "size": [400, 200] } ], "children": [
        { "name": "Group", "children": [
          { "name": "Corner", "components": [ { "type": "UiRect", "anchor": [1, 0], "pivot": [1, 0], "size": [50, 50] } ] } ] },
        { "name": "Fill", "components": [ { "type": "UiRect", "stretch": true } ] } ] },
      { "name": "Cover", "components": [ { "type": "UiRect", "stretch": true } ], "children": [
        { "name": "Inside", "components": [ { "type": "UiRect", "anchor": [0, 0], "pivot": [0, 0], "size": [10, 10] } ] } ] }
    ] } ] })");
  // The assertion returns from the lambda only, so one missing rectangle does not keep the later
  // ones from being compared.
  auto expectRect = [](const char* path, std::optional<PixelRect> got, PixelRect want) {
    ASSERT_TRUE(got) << path;
    EXPECT_NEAR(got->x, want.x, 1e-3f) << path;
    EXPECT_NEAR(got->y, want.y, 1e-3f) << path;
    EXPECT_NEAR(got->w, want.w, 1e-3f) << path;
    EXPECT_NEAR(got->h, want.h, 1e-3f) << path;
  };
  expectRect("TopLeft", UiLayout::RectOf(Obj("Hud/TopLeft")), c.topLeft);
  expectRect("BottomRight", UiLayout::RectOf(Obj("Hud/BottomRight")), c.bottomRight);
  expectRect("Panel", UiLayout::RectOf(Obj("Hud/Panel")), c.panel);
  expectRect("Corner (inside the panel, through an object without a rect)",
             UiLayout::RectOf(Obj("Hud/Panel/Group/Corner")), c.panelCorner);
  expectRect("Fill (stretched over the panel)", UiLayout::RectOf(Obj("Hud/Panel/Fill")), c.panel);
  EXPECT_FALSE(UiLayout::RectOf(Obj("Hud/Panel/Group"))) << "no UiRect, no rectangle";
  expectRect("Cover (stretched over the whole screen, safe area or not)", UiLayout::RectOf(Obj("Hud/Cover")), c.cover);
  // What sits inside a full-screen cover still keeps out of the unsafe edges.
  float s = UiLayout::ScaleOf(*UiLayout::CanvasOf(Obj("Hud")));
  // With the notch row this is (90, 0, 15, 15): the child starts at the safe area's corner
  // although its parent starts at 0.
  expectRect("Cover/Inside", UiLayout::RectOf(Obj("Hud/Cover/Inside")), {c.safe.left, c.safe.top, 10 * s, 10 * s});
}

// The scale is the smaller of the width and height ratios to the reference, which is turned to 720
// x 1280 for an upright screen. Wide gives min(1680 / 1280, 720 / 720) = 1, and PhonePortrait
// gives min(1080 / 720, 2400 / 1280) = 1.5. A row's name becomes part of the test's name, so it
// must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, Layout,
    ::testing::Values(
        // The reference shape: one reference pixel is one screen pixel.
        LayoutCase{"Reference",
                   1280,
                   720,
                   {},
                   {10, 10, 100, 50},
                   {1070, 610, 200, 100},
                   {440, 260, 400, 200},
                   {790, 260, 50, 50},
                   {0, 0, 1280, 720}},
        // Wider than the reference: the height decides the scale (1), corners stay in the corners.
        LayoutCase{"Wide",
                   1680,
                   720,
                   {},
                   {10, 10, 100, 50},
                   {1470, 610, 200, 100},
                   {640, 260, 400, 200},
                   {990, 260, 50, 50},
                   {0, 0, 1680, 720}},
        // A 20:9 phone: scale 1.5 from its height; a notch on the left and a bar at the bottom push
        // the corners in, the centre stays on the safe area's centre.
        LayoutCase{"PhoneLandscapeWithNotch",
                   2400,
                   1080,
                   {90, 0, 0, 30},
                   {105, 15, 150, 75},
                   {2085, 885, 300, 150},
                   {945, 375, 600, 300},
                   {1470, 375, 75, 75},
                   {0, 0, 2400, 1080}},
        // Held upright, the reference turns on its side: 1080 / 720 = 1.5, as large as in landscape.
        LayoutCase{"PhonePortrait",
                   1080,
                   2400,
                   {0, 80, 0, 40},
                   {15, 95, 150, 75},
                   {765, 2195, 300, 150},
                   {240, 1070, 600, 300},
                   {765, 1070, 75, 75},
                   {0, 0, 1080, 2400}},
        // An upright screen of the reference's turned shape: scale 1.
        LayoutCase{"Portrait",
                   720,
                   1280,
                   {},
                   {10, 10, 100, 50},
                   {510, 1170, 200, 100},
                   {160, 540, 400, 200},
                   {510, 540, 50, 50},
                   {0, 0, 720, 1280}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, UnusableSafeInsetsAreIgnored) {
  Screen::Set(1280, 720);
  // One set is negative, one leaves no width (700 + 700 is more than 1280), and one is larger than
  // any screen. Each is dropped whole rather than trimmed to fit.
  for (SafeInsets bad : {SafeInsets{-5, -1, 0, 0}, SafeInsets{700, 0, 700, 0}, SafeInsets{0, 1e30f, 0, 0}}) {
    Screen::SetInsets(bad);
    const SafeInsets& in = Screen::Insets();
    EXPECT_EQ(in.left + in.top + in.right + in.bottom, 0) << bad.left << " " << bad.top << " " << bad.right;
  }
}

// A flow of five 200 x 160 buttons at the bottom of a 1280 x 720 canvas: one row where it fits,
// rows of three and two (never four and one) where it does not, every button on the screen and
// clear of the others, and the block still held to the bottom edge.
TEST_F(UiTest, AFlowWrapsIntoEvenRowsThatFitTheScreen) {
  std::string buttons;
  // The buttons carry a size but no anchor or offset, since the flow on their parent places them.
  for (int k = 0; k < 5; ++k)
    buttons += std::string(k ? "," : "") + R"({ "name": "B)" + std::to_string(k) +
               R"(", "components": [ { "type": "UiRect", "size": [200, 160] } ] })";
  LoadJson(
      R"({ "objects": [ { "name": "Hud", "components": [ { "type": "Canvas" }, { "type": "UiRect", "stretch": true } ],
      "children": [ { "name": "Row", "components": [ { "type": "UiRect", "anchor": [0.5, 1], "pivot": [0.5, 1],
          "offset": [0, -12], "size": [1064, 160] }, { "type": "UiFlow", "spacing": [16, 16], "margin": 12 } ],
        "children": [ )" +
      buttons + " ] } ] } ] }");
  struct Case {
    int w, h;
    std::vector<int> rows;  // buttons per row, top first
  };
  // Five buttons need 5 * 200 + 4 * 16 = 1064 reference pixels. At 1080 x 2400 the scale is 1.5
  // and the canvas is 720 wide: three buttons take 632 and fit, four take 848 and do not, hence
  // three and two. 568 x 320 is small but lies on its side, so its canvas is 1280 wide and holds
  // one row.
  for (const Case& c : {Case{1280, 720, {5}}, Case{2400, 1080, {5}}, Case{1080, 2400, {3, 2}}, Case{320, 568, {3, 2}},
                        Case{568, 320, {5}}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Screen::Set(c.w, c.h);
    // The scene stays loaded while the screen changes, so a frame is run before the new rectangles
    // are read.
    Step(1);
    std::vector<PixelRect> r;
    for (int k = 0; k < 5; ++k) r.push_back(*UiLayout::RectOf(Obj(("Hud/Row/B" + std::to_string(k)).c_str())));
    size_t at = 0;
    // at is the index of the row's first button, and the others must share its y. The counts in a
    // case must add up to five, or the index leaves the list.
    for (int n : c.rows) {
      for (int k = 1; k < n; ++k) EXPECT_NEAR(r[at + k].y, r[at].y, 1e-3f) << "a row of " << n;
      at += n;
    }
    for (size_t k = 0; k < r.size(); ++k) {
      EXPECT_GE(r[k].x, 0);
      EXPECT_LE(r[k].x + r[k].w, static_cast<float>(c.w) + 1e-3f);
      // Two rectangles are clear of each other when one ends before the other begins on at least
      // one axis. Touching edges pass, within the tolerance.
      for (size_t j = k + 1; j < r.size(); ++j)
        EXPECT_TRUE(r[k].x + r[k].w <= r[j].x + 1e-3f || r[j].x + r[j].w <= r[k].x + 1e-3f ||
                    r[k].y + r[k].h <= r[j].y + 1e-3f || r[j].y + r[j].h <= r[k].y + 1e-3f)
            << k << " and " << j << " overlap";
    }
    float scale = UiLayout::ScaleOf(*UiLayout::CanvasOf(Obj("Hud")));
    // The last button is in the bottom row. Its lower edge keeps the row's offset of 12, scaled:
    // at 1080 x 2400 that is 2400 - 18 = 2382.
    EXPECT_NEAR(r.back().y + r.back().h, static_cast<float>(c.h) - 12 * scale, 1e-2f) << "held to the bottom";
  }
}

// Every control the game ships must be a comfortable touch target: at least 48 CSS pixels on the
// narrowest common phone, 360 CSS pixels across its short side, which the short side of the
// canvas's reference spans (on a 1000 x 800 reference: 106.7 reference pixels).
TEST_F(UiTest, EveryShippedControlIsLargeEnoughToTouch) {
  SceneLoader shipped(DOGWEEK_ASSETS);
  for (const auto& name : shipped.BuildList()) {
    // The build list names scenes that other branches of the work bring; those that exist count.
    if (!std::filesystem::exists(std::string(DOGWEEK_ASSETS) + "/scenes/" + name + ".json")) continue;
    world->LoadNow(name);
    world->ForEachObject([&](SceneObject& o) {
      if (!o.Get<Button>() && !o.Get<Toggle>()) return;
      // A stretched rectangle takes its size from its parent, so its own size says nothing. The
      // climb stops at the first rectangle with a fixed size, or at an object without a rectangle,
      // which fails the assertion below.
      const SceneObject* sized = &o;
      while (sized && sized->Get<UiRect>() && sized->Get<UiRect>()->stretch) sized = sized->Parent();
      auto rect = sized ? sized->Get<UiRect>() : Ref<UiRect>();
      const SceneObject* c = &o;
      while (c && !c->Get<Canvas>()) c = c->Parent();
      // Inside the lambda this leaves only the current object, so the remaining controls are still
      // checked.
      ASSERT_TRUE(rect && c) << name << ": " << o.Path();
      Vec2 ref = c->Get<Canvas>()->referenceResolution;
      // Sizes are compared in reference pixels, so no screen shape has to be set: a 1280 x 720
      // reference asks for 48 * 720 / 360 = 96.
      float least = 48 * std::min(ref.x, ref.y) / 360;
      EXPECT_GE(rect->size.x, least) << name << ": " << o.Path();
      EXPECT_GE(rect->size.y, least) << name << ": " << o.Path();
    });
  }
}

// No text of a shipped scene runs into a control it is not part of, on the screen shapes the game
// is made for: the credits' licence notice once reached into its link button.
TEST_F(UiTest, NoShippedTextRunsIntoAControl) {
  SceneLoader shipped(DOGWEEK_ASSETS);
  auto isControl = [](const SceneObject& o) { return o.Get<Button>() || o.Get<Toggle>(); };
  for (const auto& name : shipped.BuildList()) {
    if (!std::filesystem::exists(std::string(DOGWEEK_ASSETS) + "/scenes/" + name + ".json")) continue;
    world->LoadNow(name);
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{1080, 2400}}) {
      Screen::Set(w, h);
      // These hold raw pointers into the loaded scene, so they are rebuilt for each shape and must
      // not outlive the next load.
      std::vector<std::pair<const SceneObject*, PixelRect>> texts, controls;
      world->ForEachObject([&](SceneObject& o) {
        // Objects hidden when the scene loads are skipped, so panels that open later are not
        // compared here.
        if (!o.ActiveInHierarchy()) return;
        auto rect = UiLayout::RectOf(o);
        if (!rect) return;
        if (isControl(o)) controls.emplace_back(&o, *rect);
        auto label = o.Get<TextLabel>();
        if (!label || label->text.empty()) return;
        // The climb starts at the label's own object, so text placed directly on a control is left
        // out as well.
        for (const SceneObject* up = &o; up; up = up->Parent())
          if (isControl(*up)) return;  // a button's own label
        texts.emplace_back(&o, *rect);
      });
      for (auto& [t, tr] : texts)
        for (auto& [c, cr] : controls) {
          if (UiLayout::CanvasOf(*t) != UiLayout::CanvasOf(*c)) continue;  // a cover over a whole screen
          // Half a pixel of overlap is allowed for rounding. The label's whole rectangle is
          // compared, not the measured text, so an oversized box fails even where its words would
          // stay clear.
          const bool apart = tr.x + tr.w <= cr.x + 0.5f || cr.x + cr.w <= tr.x + 0.5f || tr.y + tr.h <= cr.y + 0.5f ||
                             cr.y + cr.h <= tr.y + 0.5f;
          EXPECT_TRUE(apart) << name << " at " << w << "x" << h << ": " << t->Path() << " runs into " << c->Path();
        }
    }
  }
}

// ---- buttons and toggles -------------------------------------------------------------------

const char* kMenu = R"({ "objects": [
  { "name": "menu", "components": [ { "type": "ContactLogger", "label": "menu" } ] },
  { "name": "Hud", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Play", "components": [ { "type": "UiRect", "anchor": [0, 0], "pivot": [0, 0], "size": [200, 80] },
        { "type": "FillImage", "color": "#336699" },
        { "type": "Button", "onClick": { "target": { "ref": "menu" }, "component": "ContactLogger",
            "operation": "Clicked", "argument": "play" } } ],
      "children": [ { "name": "Label", "components": [ { "type": "UiRect", "stretch": true },
          { "type": "FillImage", "raycastTarget": true }, { "type": "TextLabel", "text": "Play" } ] } ] },
    { "name": "Sound", "components": [ { "type": "UiRect", "anchor": [1, 0], "pivot": [1, 0], "size": [80, 80] },
        { "type": "Toggle", "graphic": { "ref": "Hud/Sound/Check" },
          "onValueChanged": { "target": { "ref": "menu" }, "component": "ContactLogger", "operation": "Switched" } } ],
      "children": [ { "name": "Check" } ] },
    { "name": "Day", "components": [ { "type": "UiRect", "anchor": [0, 1], "pivot": [0, 1], "size": [80, 80] },
        { "type": "Toggle", "isOn": false, "onValueChanged": { "target": { "ref": "menu" },
            "component": "ContactLogger", "operation": "Clicked", "argument": "day" } } ] } ] } ] })";

// Play is 200 x 80 in the top left corner, so its centre is (100, 40). The steps share one scene
// and build on each other: the button is first live, then disabled, then hidden.
TEST_F(UiTest, ButtonCallsItsBoundOperationOnRelease) {
  LoadJson(kMenu);
  Vec2 play = CenterOf("Hud/Play");
  EXPECT_NEAR(play.x, 100, 1e-3f);
  EXPECT_NEAR(play.y, 40, 1e-3f);

  Press(play, false);
  EXPECT_TRUE(takenOnPress);
  EXPECT_TRUE(LinesWith("clicked").empty()) << "a press alone does not click";
  // The release is fed by hand instead of through Press, so that the log can be read between the
  // two halves of the click.
  Input::BeginFrame();
  Input::PointerUp();
  world->Frame();
  EXPECT_EQ(LinesWith("clicked"), std::vector<std::string>{"menu clicked play"})
      << "the label's picture inside the button counts as the button";
  EXPECT_TRUE(Input::PressTakenByUi()) << "the release of a UI press is the UI's too";

  // Released elsewhere: no click.
  Press(play, false);
  // The pointer leaves the button before it is released, in the same frame, so the release counts
  // at (600, 400).
  Input::BeginFrame();
  Input::PointerMove({600, 400});
  Input::PointerUp();
  world->Frame();
  EXPECT_TRUE(LinesWith("clicked").empty());

  // Both halves of the press run here, so a click would show in the log if the flag were ignored.
  Obj("Hud/Play").Get<Button>()->interactable = false;
  Press(play);
  EXPECT_TRUE(takenOnPress) << "a disabled button still stands in front of the world";
  EXPECT_TRUE(LinesWith("clicked").empty());

  Obj("Hud/Play").SetActive(false);
  // Uses the point saved at the start, because a hidden control no longer reports a centre.
  Press(play);
  EXPECT_FALSE(takenOnPress) << "a hidden button takes nothing";
  EXPECT_FALSE(UiSystem::ControlCenter("Hud/Play"));
}

TEST_F(UiTest, TogglePassesItsNewValueOrItsFixedArgument) {
  LoadJson(kMenu);
  // Sound has no isOn in the scene and starts on, so its check mark is expected to be active after
  // the first frame.
  Step(1);
  auto sound = Obj("Hud/Sound").Get<Toggle>();
  EXPECT_TRUE(Obj("Hud/Sound/Check").ActiveSelf());

  Press(CenterOf("Hud/Sound"));
  EXPECT_FALSE(sound->isOn);
  EXPECT_FALSE(Obj("Hud/Sound/Check").ActiveSelf()) << "the check mark follows the value";
  Press(CenterOf("Hud/Sound"));
  // Two presses flip the toggle off and on again. The binding has no argument of its own, so the
  // new value is passed, in the order of the presses.
  EXPECT_EQ(LinesWith("switched"), (std::vector<std::string>{"menu switched False", "menu switched True"}));

  // The toggle is on at this point. The first call turns it off silently, which leaves the second
  // with nothing to change; without the first, the second would log a line.
  sound->SetIsOnWithoutNotify(false);
  sound->SetIsOn(false);
  EXPECT_TRUE(LinesWith("switched").empty()) << "no change, no call";

  // Day is bound to Clicked with the fixed argument "day", and that text arrives in place of the
  // new value.
  Press(CenterOf("Hud/Day"));
  EXPECT_TRUE(Obj("Hud/Day").Get<Toggle>()->isOn);
  EXPECT_EQ(LinesWith("clicked"), std::vector<std::string>{"menu clicked day"});
}

TEST_F(UiTest, UiInFrontTakesThePressFromTheWorld) {
  LoadJson(R"({ "objects": [
    { "name": "floor", "components": [ { "type": "BoxCollider", "size": [40, 40] }, { "type": "ContactLogger", "label": "floor" } ] },
    { "name": "Hud", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Pause", "components": [ { "type": "UiRect", "anchor": [0, 0], "pivot": [0, 0], "size": [100, 100] },
          { "type": "Button" } ] },
      { "name": "Panel", "components": [ { "type": "UiRect", "anchor": [1, 1], "pivot": [1, 1], "size": [100, 100] },
          { "type": "FillImage", "raycastTarget": true } ] },
      { "name": "Picture", "components": [ { "type": "UiRect", "size": [100, 100] }, { "type": "FillImage" } ] } ] } ] })");
  // At 72 pixels per unit the 1280 x 720 view is about 17.8 x 10 units, so the 40 x 40 floor lies
  // under each point tried below. Whether the floor hears a tap then depends on the UI alone.
  auto cam = std::make_shared<SceneObject>("Camera");
  cam->Add<Camera>();
  world->AddRoot(cam);
  struct Case {
    Vec2 at;
    bool ui;
  };
  // In order: on the Pause button, on the panel that is a raycast target, on the plain picture in
  // the middle, and on no UI at all.
  for (Case c : {Case{{50, 50}, true}, Case{{1230, 670}, true}, Case{{640, 360}, false}, Case{{300, 500}, false}}) {
    Press(c.at);
    EXPECT_EQ(takenOnPress, c.ui) << c.at.x << "," << c.at.y;
    EXPECT_EQ(LinesWith("Tapped").size(), c.ui ? 0u : 1u)
        << c.at.x << "," << c.at.y << ": a picture that is no raycast target lets the press through";
  }
}

// ---- bad bindings --------------------------------------------------------------------------

struct BadBinding {
  const char* name;
  // Pasted unquoted as the value of onClick, so it must be a complete JSON object.
  const char* binding;
  // A part of the error text that tells this mistake from the others; the rest of the message may
  // change freely.
  const char* mustMention;
};
inline void PrintTo(const BadBinding& c, std::ostream* os) { *os << c.name; }

class BadBindings : public UiTest, public ::testing::WithParamInterface<BadBinding> {};

// The scene around the binding is valid, so the binding is what fails. The exception is caught by
// hand because its text matters: it has to name the file, the object path and the field, and then
// the mistake itself.
TEST_P(BadBindings, RejectedAtLoadNamingFileObjectAndField) {
  const BadBinding& c = GetParam();
  std::string scene = std::string(R"({ "objects": [
    { "name": "menu", "components": [ { "type": "ContactLogger" } ] },
    { "name": "Hud", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Play", "components": [ { "type": "UiRect" }, { "type": "Button", "onClick": )") +
                      c.binding + " } ] } ] } ] }";
  try {
    LoadJson(scene);
    // Reached only when the load did not throw.
    FAIL() << "accepted";
  } catch (const SceneError& e) {
    std::string m = e.what();
    EXPECT_NE(m.find(".json: object 'Hud/Play': field 'onClick' of 'Button'"), std::string::npos) << m;
    EXPECT_NE(m.find(c.mustMention), std::string::npos) << m;
  }
}

// Each row spoils one thing in a binding. ArgumentForAnOperationWithout aims at the Play button
// itself, because Click takes no argument while both ContactLogger operations need one.
INSTANTIATE_TEST_SUITE_P(
    Table, BadBindings,
    ::testing::Values(
        BadBinding{"UnknownComponent",
                   R"({ "target": { "ref": "menu" }, "component": "TitleScreen", "operation": "Play" })",
                   "unknown component 'TitleScreen'"},
        BadBinding{"UnknownOperation",
                   R"({ "target": { "ref": "menu" }, "component": "ContactLogger", "operation": "Play" })",
                   "'ContactLogger' has no operation 'Play' (it has Clicked, Switched)"},
        BadBinding{"WrongArgumentType", R"({ "target": { "ref": "menu" }, "component": "ContactLogger",
                   "operation": "Clicked", "argument": 3 })",
                   "operation 'Clicked' of 'ContactLogger' takes a string as \"argument\", not 3"},
        BadBinding{"MissingArgument",
                   R"({ "target": { "ref": "menu" }, "component": "ContactLogger", "operation": "Switched" })",
                   "needs an \"argument\": true or false"},
        BadBinding{"ArgumentForAnOperationWithout", R"({ "target": { "ref": "Hud/Play" }, "component": "Button",
                   "operation": "Click", "argument": true })",
                   "operation 'Click' of 'Button' takes no argument"},
        BadBinding{"TargetWithoutTheComponent", R"({ "target": { "ref": "Hud" }, "component": "ContactLogger",
                   "operation": "Clicked", "argument": "x" })",
                   "binding target 'Hud' has no 'ContactLogger'"},
        BadBinding{"DanglingTarget", R"({ "target": { "ref": "nobody" }, "component": "ContactLogger",
                   "operation": "Clicked", "argument": "x" })",
                   "dangling reference 'nobody'"},
        BadBinding{"NoTarget", R"({ "component": "ContactLogger", "operation": "Clicked", "argument": "x" })",
                   "needs a \"target\""},
        BadBinding{"TypoInAKey", R"({ "target": { "ref": "menu" }, "component": "ContactLogger",
                   "operation": "Clicked", "arg": "x" })",
                   "unknown key 'arg'"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- drawing -------------------------------------------------------------------------------

// Records what DrawUi asks for, one line per call.
class RecordingRenderer : public Renderer {
 public:
  // Holds the order across the kinds of call. The two lists below keep the full arguments, each in
  // the order of its own lines here.
  std::vector<std::string> calls;
  std::vector<PictureDraw> pictures;
  std::vector<TextDraw> texts;
  Vec2 OutputSize() const override { return {1280, 720}; }
  void Clear(Color) override { calls.push_back("clear"); }
  // Only x and the width are written down, cut to whole pixels, so the expected line for a
  // full-width shade is "rect 0 1280".
  void FillRect(const PixelRect& r, Color) override {
    calls.push_back("rect " + std::to_string(static_cast<int>(r.x)) + " " + std::to_string(static_cast<int>(r.w)));
  }
  void DrawPicture(const PictureDraw& d) override {
    calls.push_back("picture " + d.picture);
    pictures.push_back(d);
  }
  void DrawText(const TextDraw& d) override {
    calls.push_back("text " + d.text);
    texts.push_back(d);
  }
  // A fixed measure of half the text size per character keeps results independent of installed
  // fonts: "mood" at 20 pixels is 40 x 20. The last argument is ignored, so text is measured as
  // one line.
  Vec2 MeasureText(const std::string& text, float px, float) override {
    return {static_cast<float>(text.size()) * px * 0.5f, px};
  }
};

TEST_F(UiTest, DrawOrderAndFillAmounts) {
  LoadJson(R"({ "objects": [
    { "name": "Top", "components": [ { "type": "Canvas", "sortingOrder": 200 } ], "children": [
      { "name": "Bar", "components": [ { "type": "UiRect", "anchor": [0, 0], "pivot": [0, 0], "size": [400, 40] },
          { "type": "FillImage", "sprite": "bar.svg", "fillAmount": 0.25 } ], "children": [
        { "name": "Text", "components": [ { "type": "UiRect", "stretch": true },
            { "type": "TextLabel", "text": "mood", "fontSize": 20 } ] } ] },
      { "name": "Tall", "components": [ { "type": "UiRect", "anchor": [0, 0], "pivot": [0, 0], "size": [40, 400] },
          { "type": "FillImage", "sprite": "tall.svg", "fillAmount": 0.75, "fillMethod": "VERTICAL" } ] },
      { "name": "Hand", "rotation": -90, "components": [ { "type": "UiRect", "pivot": [0.5, 1], "size": [10, 60] },
          { "type": "FillImage", "sprite": "hand.svg" } ] },
      { "name": "Empty", "components": [ { "type": "UiRect" }, { "type": "FillImage", "fillAmount": 0 } ] },
      { "name": "Hidden", "active": false, "components": [ { "type": "UiRect" }, { "type": "FillImage" } ] } ] },
    { "name": "Back", "components": [ { "type": "Canvas", "sortingOrder": 100 } ], "children": [
      { "name": "Shade", "components": [ { "type": "UiRect", "stretch": true }, { "type": "FillImage", "color": "#00000080" } ] } ] },
    { "name": "Bubble", "position": [1, 1], "components": [ { "type": "TextLabel", "text": "Thanks!", "fontSize": 0.5,
        "worldWidth": 3 } ] } ] })");
  auto cam = std::make_shared<SceneObject>("Camera");
  cam->Add<Camera>();  // 5 units half height on 720 pixels: 72 pixels per unit
  world->AddRoot(cam);
  RecordingRenderer r;
  DrawUi(*world, r);
  // World text comes first, then the canvases by rising sortingOrder, 100 before 200, and within a
  // canvas a parent before its children. Shade has no sprite and so becomes a plain rectangle.
  // Empty, with a fill of 0, and the inactive Hidden leave no line.
  EXPECT_EQ(r.calls, (std::vector<std::string>{"text Thanks!", "rect 0 1280", "picture bar.svg", "text mood",
                                               "picture tall.svg", "picture hand.svg"}));
  ASSERT_EQ(r.pictures.size(), 3u);
  // Horizontal: the left quarter of the picture in the left quarter of the rectangle.
  EXPECT_FLOAT_EQ(r.pictures[0].dest.w, 100);
  // The source is a share of the picture from 0 to 1, not pixels. It shrinks together with the
  // destination, so the picture is cut off rather than squeezed.
  EXPECT_FLOAT_EQ(r.pictures[0].source.w, 0.25f);
  // Vertical: from the bottom.
  EXPECT_FLOAT_EQ(r.pictures[1].dest.y, 100);
  // 0.75 of 400 is 300, and keeping the bottom part moves the top edge down by the missing 100.
  // The source skips its upper quarter to match.
  EXPECT_FLOAT_EQ(r.pictures[1].dest.h, 300);
  EXPECT_FLOAT_EQ(r.pictures[1].source.v, 0.25f);
  EXPECT_FLOAT_EQ(r.pictures[1].source.h, 0.75f);
  // A turned object turns its picture about the rectangle's pivot (a clock hand), clockwise on screen.
  EXPECT_FLOAT_EQ(r.pictures[2].rotationDeg, 90);
  // The pivot is a share of the rectangle, (0.5, 1) being the middle of its lower edge. The
  // scene's -90 becomes 90 here because the two count turns in opposite directions.
  EXPECT_FLOAT_EQ(r.pictures[2].pivot.x, 0.5f);
  EXPECT_FLOAT_EQ(r.pictures[2].pivot.y, 1);
  ASSERT_EQ(r.texts.size(), 2u);
  // World text: centred on its object, sized in world units through the camera.
  const TextDraw& bubble = r.texts[0];
  // 0.5 units of font size times 72 is 36 pixels, and a worldWidth of 3 gives 216.
  EXPECT_FLOAT_EQ(bubble.pixelSize, 36);
  EXPECT_FLOAT_EQ(bubble.box.w, 216);
  EXPECT_FLOAT_EQ(bubble.box.x + bubble.box.w / 2, 640 + 72);
  // The object is one unit up in the world, which on screen means a smaller y.
  EXPECT_FLOAT_EQ(bubble.box.y + bubble.box.h / 2, 360 - 72);
  // Canvas text keeps its fontSize of 20, since the scale is 1.
  EXPECT_FLOAT_EQ(r.texts[1].pixelSize, 20);
}

// The dial covers x 590 to 690 and y 310 to 410. A quarter swept clockwise from the top is the
// square from (640, 310) to (690, 360), 50 x 50 = 2500 pixels.
TEST_F(UiTest, RadialFillCoversTheSweptShareOfTheRectangle) {
  LoadJson(R"({ "objects": [ { "name": "Hud", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Dial", "components": [ { "type": "UiRect", "size": [100, 100] },
        { "type": "FillImage", "fillAmount": 0.25, "fillMethod": "RADIAL" } ] } ] } ] })");
  // The image has no sprite, so its fill arrives as plain rectangles. Adding up their areas counts
  // overlaps twice, so pieces drawn over each other would raise the total.
  struct AreaRenderer : RecordingRenderer {
    float area = 0, minX = 1e9f, maxY = 0;
    void FillRect(const PixelRect& r, Color) override {
      area += r.w * r.h;
      minX = std::min(minX, r.x);
      maxY = std::max(maxY, r.y + r.h);
    }
  } r;
  DrawUi(*world, r);
  // The margin of 150 leaves room for the error of building the sector from rectangles.
  EXPECT_NEAR(r.area, 2500, 150) << "a quarter of 100 x 100";
  EXPECT_GE(r.minX, 640 - 1) << "the first quarter lies right of the centre (640, 360)";
  EXPECT_LE(r.maxY, 360 + 1) << "and above the middle (y = 360)";
}

}  // namespace
}  // namespace dw::test
