// Sprites and the main camera: which sprites draw and in what order, where they land on screen,
// and the camera's world/screen conversion with letter-boxing on wide and tall screens.
#include <gtest/gtest.h>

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
  int w, h;
  ScreenRect view;  // expected letter-boxed viewport
};

class CameraAspect : public WorldTest, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(CameraAspect, LetterBoxAndRoundTrip) {
  const AspectCase& c = GetParam();
  Screen::Set(c.w, c.h);
  LoadJson(R"({ "name": "cam", "objects": [
    { "name": "Cam", "position": [3, -2, -10], "components": [ { "type": "Camera", "orthographicSize": 5 } ] } ] })");
  Ref<Camera> cam = Camera::Main();
  ASSERT_TRUE(cam);
  ScreenRect v = cam->Viewport();
  EXPECT_NEAR(v.x, c.view.x, 0.01f);
  EXPECT_NEAR(v.y, c.view.y, 0.01f);
  EXPECT_NEAR(v.w, c.view.w, 0.01f);
  EXPECT_NEAR(v.h, c.view.h, 0.01f);

  // The camera's position is the view's centre; its top-left corner is half a view away.
  Vec2 centre = cam->WorldToScreen({3, -2});
  EXPECT_NEAR(centre.x, v.x + v.w / 2, 0.01f);
  EXPECT_NEAR(centre.y, v.y + v.h / 2, 0.01f);
  Vec2 topLeft = cam->WorldToScreen({3 - 5 * 16.0f / 9.0f, -2 + 5});
  EXPECT_NEAR(topLeft.x, v.x, 0.01f);
  EXPECT_NEAR(topLeft.y, v.y, 0.01f);

  for (Vec2 p : {Vec2{0, 0}, Vec2{-4.5f, 1.25f}, Vec2{10, -7}, Vec2{3.1f, 2.9f}}) {
    Vec2 back = cam->ScreenToWorld(cam->WorldToScreen(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
  }
  // A press in a letter-box bar still maps to a world point outside the view, not to garbage.
  Vec2 bar = cam->ScreenToWorld({1, 1});
  EXPECT_TRUE(std::isfinite(bar.x) && std::isfinite(bar.y));
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraAspect,
                         ::testing::Values(AspectCase{1280, 720, {0, 0, 1280, 720}},
                                           AspectCase{720, 1280, {0, 437.5f, 720, 405}},
                                           AspectCase{1000, 400, {144.4444f, 0, 711.1111f, 400}}));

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
