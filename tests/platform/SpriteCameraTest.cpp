// Sprites and the main camera: which sprites draw and in what order, where they land on screen,
// and the camera's world/screen conversion and bounds on desktop, wide and upright screens.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Fixture.h"
#include "platform/Camera.h"
#include "platform/Screen.h"
#include "platform/Sprite.h"

namespace dw::test {
namespace {

class SpriteOrder : public WorldTest {};

TEST_F(SpriteOrder, SortingOrderThenDepthThenSceneOrder) {
  // name, sortingOrder, depth; plus objects that must not draw at all.
  LoadJson(R"({ "name": "order", "objects": [
    { "name": "FrontLayerFar",  "position": [0, 0, 5],  "components": [ { "type": "Sprite", "sprite": "a.svg", "sortingOrder": 2 } ] },
    { "name": "BackLayer",      "position": [0, 0, -9], "components": [ { "type": "Sprite", "sprite": "a.svg", "sortingOrder": -1 } ] },
    { "name": "Near",           "position": [0, -2, -2], "components": [ { "type": "Sprite", "sprite": "a.svg" } ] },
    { "name": "Far",            "position": [0, 3, 3],  "components": [ { "type": "Sprite", "sprite": "a.svg" } ] },
    { "name": "TieFirst",       "position": [0, 1, 1],  "components": [ { "type": "Sprite", "sprite": "a.svg" } ] },
    { "name": "TieSecond",      "position": [0, 1, 1],  "components": [ { "type": "Sprite", "sprite": "a.svg" } ] },
    { "name": "FrontLayerNear", "position": [0, 0, -5], "components": [ { "type": "Sprite", "sprite": "a.svg", "sortingOrder": 2 } ] },
    { "name": "NoPicture",      "components": [ { "type": "Sprite", "sprite": "" } ] },
    { "name": "Off", "active": false, "components": [ { "type": "Sprite", "sprite": "a.svg" } ] },
    { "name": "OffParent", "active": false,
      "children": [ { "name": "Child", "components": [ { "type": "Sprite", "sprite": "a.svg", "sortingOrder": 50 } ] } ] },
    { "name": "Parent", "position": [0, 0, 10],
      "children": [ { "name": "ChildDepth", "position": [0, 0, -20], "components": [ { "type": "Sprite", "sprite": "a.svg" } ] } ] }
  ] })");
  auto names = [&] {
    std::vector<std::string> out;
    for (auto& s : SpritesInDrawOrder(*world)) out.push_back(s->Object().Name());
    return out;
  };
  // ChildDepth's world depth is 10 + -20 = -10: nearest of the order-0 sprites.
  std::vector<std::string> expected = {"BackLayer", "Far",        "TieFirst",      "TieSecond",
                                       "Near",      "ChildDepth", "FrontLayerFar", "FrontLayerNear"};
  EXPECT_EQ(names(), expected);

  world->Find("TieFirst")->Get<Sprite>()->SetEnabled(false);
  world->Find("OffParent")->SetActive(true);
  expected = {"BackLayer", "Far", "TieSecond", "Near", "ChildDepth", "FrontLayerFar", "FrontLayerNear", "Child"};
  EXPECT_EQ(names(), expected) << "a disabled sprite drops out; an activated parent brings its child in";
}

struct AspectCase {
  const char* name;
  int w, h;
  float pixelsPerUnit;
  Vec2 halfExtents;  // visible half width and height in world units
};
inline void PrintTo(const AspectCase& c, std::ostream* os) { *os << c.name; }

class CameraAspect : public WorldTest, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(CameraAspect, ViewCoversTheScreenAndRoundTrips) {
  const AspectCase& c = GetParam();
  Screen::Set(c.w, c.h);
  LoadJson(R"({ "name": "cam", "objects": [
    { "name": "Cam", "position": [3, -2, -10], "components": [ { "type": "Camera", "orthographicSize": 5 } ] } ] })");
  Ref<Camera> cam = Camera::Main();
  ASSERT_TRUE(cam);
  ScreenRect v = cam->Viewport();
  EXPECT_EQ(v.x, 0);
  EXPECT_EQ(v.y, 0);
  EXPECT_EQ(v.w, static_cast<float>(c.w)) << "no bars at the sides";
  EXPECT_EQ(v.h, static_cast<float>(c.h)) << "no bars above and below";
  EXPECT_NEAR(cam->PixelsPerUnit(), c.pixelsPerUnit, 1e-3f);
  Vec2 half = cam->HalfExtents();
  EXPECT_NEAR(half.x, c.halfExtents.x, 1e-3f);
  EXPECT_NEAR(half.y, c.halfExtents.y, 1e-3f);

  // The camera's position is the screen's centre; the screen's corners are half a view away.
  Vec2 centre = cam->WorldToScreen({3, -2});
  EXPECT_NEAR(centre.x, c.w / 2.0f, 0.01f);
  EXPECT_NEAR(centre.y, c.h / 2.0f, 0.01f);
  Vec2 topLeft = cam->WorldToScreen({3 - half.x, -2 + half.y});
  EXPECT_NEAR(topLeft.x, 0, 0.01f);
  EXPECT_NEAR(topLeft.y, 0, 0.01f);
  Vec2 bottomRight = cam->ScreenToWorld({static_cast<float>(c.w), static_cast<float>(c.h)});
  EXPECT_NEAR(bottomRight.x, 3 + half.x, 1e-3f);
  EXPECT_NEAR(bottomRight.y, -2 - half.y, 1e-3f);

  for (Vec2 p : {Vec2{0, 0}, Vec2{-4.5f, 1.25f}, Vec2{10, -7}, Vec2{3.1f, 2.9f}}) {
    Vec2 back = cam->ScreenToWorld(cam->WorldToScreen(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraAspect,
                         ::testing::Values(
                             // The shape scenes are laid out for: the picture it always had (10 units high).
                             AspectCase{"Desktop", 1280, 720, 72, {5 * 16.0f / 9.0f, 5}},
                             // A 20:9 phone keeps the height and sees more across.
                             AspectCase{"PhoneLandscape", 2400, 1080, 108, {11.1111f, 5}},
                             // Upright, the width is the height a landscape screen shows: the dog stays as large.
                             AspectCase{"PhonePortrait", 1080, 2400, 108, {5, 11.1111f}},
                             // Narrower than the design shape in landscape: still the height, a little less across.
                             AspectCase{"Tablet", 1024, 768, 76.8f, {6.6667f, 5}},
                             AspectCase{"Square", 800, 800, 80, {5, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldTest, PortraitWidthCanBeChosenPerCamera) {
  Screen::Set(1080, 2400);
  LoadJson(R"({ "name": "cam", "objects": [
    { "name": "Cam", "components": [ { "type": "Camera", "orthographicSize": 5, "portraitWidth": 8 } ] } ] })");
  EXPECT_NEAR(Camera::Main()->PixelsPerUnit(), 135, 1e-3f);
  EXPECT_NEAR(Camera::Main()->HalfExtents().x, 4, 1e-3f);
}

// Held upright, a scene no taller than portraitMaxHeight fills the height (the view narrows); a
// stage with portraitKeepBottom stands on the bottom edge; both leave landscape alone.
TEST_F(WorldTest, UprightViewsCanBeCappedInHeightAndHeldAtTheBottom) {
  LoadJson(R"({ "name": "cam", "objects": [
    { "name": "Cam", "position": [0, 2, -10], "components": [ { "type": "Camera", "orthographicSize": 6,
        "portraitMaxHeight": 17.5, "portraitKeepBottom": true, "portraitBottom": -11 } ] } ] })");
  struct Case {
    int w, h;
    float halfHeight, centreY;
  };
  for (Case c : {Case{1080, 2400, 8.75f, -11 + 8.75f}, Case{320, 568, 8.75f, -11 + 8.75f},
                 // a squat upright screen is not capped: its width is the 12 units across
                 Case{700, 1000, 8.5714f, -11 + 8.5714f}, Case{2400, 1080, 6, 2}, Case{1280, 720, 6, 2}}) {
    Screen::Set(c.w, c.h);
    auto cam = Camera::Main();
    EXPECT_NEAR(cam->HalfExtents().y, c.halfHeight, 1e-3f) << c.w << "x" << c.h;
    EXPECT_NEAR(cam->ViewCentre().y, c.centreY, 1e-3f) << c.w << "x" << c.h;
    Vec2 bottom = cam->ScreenToWorld({0, static_cast<float>(c.h)});
    if (c.w < c.h) {
      EXPECT_NEAR(bottom.y, -11, 1e-3f) << c.w << "x" << c.h;
    }
    Vec2 round = cam->WorldToScreen(cam->ScreenToWorld({10, 20}));
    EXPECT_NEAR(round.x, 10, 1e-2f);
    EXPECT_NEAR(round.y, 20, 1e-2f);
  }
}

struct BoundsCase {
  const char* name;
  int w, h;
  Vec2 target, expected;
};
inline void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }

class CameraBounds : public WorldTest, public ::testing::WithParamInterface<BoundsCase> {};

// Bounds 10..40 x -2..2 with orthographicSize 6 let the 16:9 view see x -0.667..50.667 and
// y -8..8: the house's extent. Every shape keeps to that region.
TEST_P(CameraBounds, TheRegionTheBoundsShowIsKeptAtEveryShape) {
  const BoundsCase& c = GetParam();
  Screen::Set(c.w, c.h);
  LoadJson(R"({ "name": "cam", "objects": [
    { "name": "Cam", "components": [ { "type": "Camera", "orthographicSize": 6 } ] } ] })");
  Ref<Camera> cam = Camera::Main();
  Vec2 at = cam->KeepInBounds(c.target, {10, -2}, {40, 2});
  EXPECT_NEAR(at.x, c.expected.x, 1e-3f);
  EXPECT_NEAR(at.y, c.expected.y, 1e-3f);
  Vec2 half = cam->HalfExtents();
  EXPECT_GE(at.x - half.x, -0.6667f - 1e-3f);
  EXPECT_LE(at.x + half.x, 50.6667f + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CameraBounds,
    ::testing::Values(BoundsCase{"DesktopInside", 1280, 720, {20, 1}, {20, 1}},
                      BoundsCase{"DesktopAtTheBounds", 1280, 720, {40, 2}, {40, 2}},
                      // Wider view (half width 13.333): the centre stops 2.667 units sooner on each side.
                      BoundsCase{"WideStopsSooner", 2400, 1080, {40, -2}, {37.3333f, -2}},
                      BoundsCase{"WideStopsSoonerLeft", 2400, 1080, {10, 0}, {12.6667f, 0}},
                      // Portrait (12 x 26.667 units): narrower, so x may reach past the bounds' own limit to
                      // show the region's edge; taller than the 16-unit region, so y stands at its middle.
                      BoundsCase{"PortraitReachesTheEdges", 1080, 2400, {48, 2}, {44.6667f, 0}},
                      BoundsCase{"PortraitInside", 1080, 2400, {20, -2}, {20, 0}},
                      BoundsCase{"DesktopFarOutside", 1280, 720, {-50, -50}, {10, -2}}),
    [](const auto& info) { return std::string(info.param.name); });

// The trick scenes' backdrops reach every edge of the view at every screen shape: across by their
// own width, above and below through the camera's sky and ground colours (a 20:9 phone held
// sideways once showed bands beside the stage, with the pause button and mood panel on their edge).
TEST_F(WorldTest, TrickBackdropsReachEveryEdgeOfTheView) {
  for (const char* scene : {"tricksMinigame", "tricksCave"})
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{1080, 2400}, std::pair{360, 640},
                        std::pair{3200, 1440}}) {
      SCOPED_TRACE(std::string(scene) + " at " + std::to_string(w) + "x" + std::to_string(h));
      world->LoadNow(scene);
      Screen::Set(w, h);
      auto cam = Camera::Main();
      ASSERT_TRUE(cam);
      auto backdrop = world->Find("Backdrop")->Get<Sprite>();
      Vec3 at = backdrop->Object().Position();
      Vec2 half = cam->HalfExtents(), centre = cam->ViewCentre();
      EXPECT_LE(at.x - backdrop->size.x / 2, centre.x - half.x + 1e-3f);
      EXPECT_GE(at.x + backdrop->size.x / 2, centre.x + half.x - 1e-3f);
      const float bottom = at.y - backdrop->size.y / 2;
      if (centre.y - half.y < bottom) {
        EXPECT_GT(cam->ground.a, 0) << "the view reaches below the backdrop";
        EXPECT_GE(cam->groundBelow, bottom - 1e-3f);
      }
    }
}

class SpritePlacement : public WorldTest {};

TEST_F(SpritePlacement, SizePivotFlipAndRotation) {
  Screen::Set(1280, 720);  // 72 pixels per unit with orthographicSize 5
  LoadJson(R"({ "name": "place", "objects": [
    { "name": "Cam", "components": [ { "type": "Camera", "orthographicSize": 5 } ] },
    { "name": "Feet", "position": [1, 1, 1], "scale": [2, 1],
      "components": [ { "type": "Sprite", "sprite": "a.svg", "size": [1, 2], "pivot": [0.25, 0] } ] }
  ] })");
  auto feet = world->Find("Feet");
  ASSERT_TRUE(feet);
  Sprite& s = *feet->Get<Sprite>();
  Ref<Camera> cam = Camera::Main();
  PictureDraw d = SpritePictureDraw(s, *cam);
  // Position (1,1) is screen (712, 288); the picture is 144 x 144 px with its pivot at a quarter
  // of the width, on the bottom edge.
  EXPECT_FLOAT_EQ(d.dest.w, 144);
  EXPECT_FLOAT_EQ(d.dest.h, 144);
  EXPECT_FLOAT_EQ(d.dest.x, 712 - 36);
  EXPECT_FLOAT_EQ(d.dest.y, 288 - 144);

  s.flipX = true;  // mirrored about the pivot: the pivot stays on the object's position
  d = SpritePictureDraw(s, *cam);
  EXPECT_TRUE(d.flipX);
  EXPECT_FLOAT_EQ(d.dest.x, 712 - 108);
  EXPECT_FLOAT_EQ(d.dest.x + d.pivot.x * d.dest.w, 712);

  s.flipX = false;
  feet->SetLocalScale({-2, 1});  // a negative scale flips as well
  feet->SetLocalRotation(30);
  d = SpritePictureDraw(s, *cam);
  EXPECT_TRUE(d.flipX);
  EXPECT_FLOAT_EQ(d.rotationDeg, -30) << "counter-clockwise in the world is clockwise-negative on screen";
}

}  // namespace
}  // namespace dw::test
