// A small room for the dog: a camera, the dog group (body, mouth, head trigger and three transfer
// flowers) and whatever objects a test adds. Input is applied after each frame's input reset, so
// releases are seen by the game.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "Fixture.h"
#include "dog/DogHead.h"
#include "dog/PickupObj.h"
#include "dog/PlayerDog.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace dw::test {

class DogTest : public WorldTest {
 public:
  // The dog group as a scene object; `at` is where it stands, `body` false leaves only the head.
  static std::string DogJson(Vec2 at = {0, 0}, bool body = true) {
    std::string bodyParts = body ? R"({ "type": "BoxCollider", "size": [2.0, 0.8] },)" : "";
    auto flower = [](const std::string& n, const std::string& kind) {
      return R"({ "name": ")" + n + R"(", "layer": "Items", "active": false, "components": [
          { "type": "Sprite", "sortingOrder": 0 },
          { "type": "BoxCollider", "size": [0.6, 0.6], "isTrigger": true },
          { "type": "PickupObj", "itemType": ")" +
             kind + R"(" } ] })";
    };
    return R"({ "name": "Dog", "position": [)" + std::to_string(at.x) + ", " + std::to_string(at.y) +
           R"(, 0], "children": [
      { "name": "Alex", "layer": "Player", "components": [
          { "type": "Body", "bodyType": "DYNAMIC" }, )" +
           bodyParts + R"(
          { "type": "Sprite", "sortingOrder": 5 },
          { "type": "PlayerDog", "mouthAttachObj": { "ref": "Dog/Alex/Mouth" },
            "transferItemList": [ { "ref": "Dog/Alex/F1" }, { "ref": "Dog/Alex/F2" }, { "ref": "Dog/Alex/F3" } ] } ],
        "children": [
          { "name": "Mouth", "position": [1.2, 0.1, 0], "components": [ { "type": "Sprite", "sortingOrder": 5 } ] },
          { "name": "Head", "layer": "Player", "components": [
              { "type": "CircleCollider", "radius": 0.35, "isTrigger": true },
              { "type": "DogHead", "playerOwner": { "ref": "Dog/Alex" } } ] },
          )" +
           flower("F1", "FLOWERS1") + ",\n" + flower("F2", "FLOWERS2") + ",\n" + flower("F3", "FLOWERS3") +
           R"( ] } ] })";
  }
  static std::string CameraJson() {
    return R"({ "name": "Cam", "position": [0, 0, -10], "components": [ { "type": "Camera", "orthographicSize": 6 } ] })";
  }
  // An item lying at `at` on the "Items" layer, with its glow marker.
  static std::string ItemJson(const std::string& name, const std::string& kind, Vec2 at, int order = 0) {
    return R"({ "name": ")" + name + R"(", "layer": "Items", "position": [)" + std::to_string(at.x) + ", " +
           std::to_string(at.y) + R"(, 0], "components": [
        { "type": "Sprite", "sortingOrder": )" +
           std::to_string(order) + R"( },
        { "type": "BoxCollider", "size": [0.6, 0.6], "isTrigger": true },
        { "type": "PickupObj", "itemType": ")" +
           kind + R"(", "itemGlow": { "ref": ")" + name + R"(/Glow" } } ],
      "children": [ { "name": "Glow", "active": false } ] })";
  }
  // A box collider on "Default" from (x0, y0) to (x1, y1), solid unless `trigger`.
  static std::string BoxJson(const std::string& name, float x0, float y0, float x1, float y1, bool trigger = false,
                             const std::string& extra = "") {
    return R"({ "name": ")" + name + R"(", "position": [)" + std::to_string((x0 + x1) / 2) + ", " +
           std::to_string((y0 + y1) / 2) + R"(, 0], "components": [
        { "type": "BoxCollider", "size": [)" +
           std::to_string(x1 - x0) + ", " + std::to_string(y1 - y0) + R"(], "isTrigger": )" +
           (trigger ? "true" : "false") + " }" + extra + " ] }";
  }

 protected:
  // A scene with the camera, the dog and `objects` (comma-separated object JSON), loaded under
  // `sceneName` so scene-name rules can be exercised.
  void LoadRoom(const std::string& objects, Vec2 dogAt = {0, 0}, const std::string& sceneName = "dogroom",
                bool body = true) {
    std::string all = CameraJson() + ",\n" + DogJson(dogAt, body) + (objects.empty() ? "" : ",\n" + objects);
    LoadNamed(sceneName, R"({ "name": ")" + sceneName + R"(", "objects": [ )" + all + " ] }");
  }
  void LoadNamed(const std::string& sceneName, const std::string& json) {
    namespace fs = std::filesystem;
    fs::path dir = TestTempDir("dog-scenes");
    fs::create_directories(dir);
    std::ofstream(dir / (sceneName + ".json")) << json;
    if (!dirAdded_) loader->AddSceneDir(dir.string());
    dirAdded_ = true;
    world->LoadNow(sceneName);
  }

  // One frame; `input` runs after the frame's input flags were reset.
  void Frame(const std::function<void()>& input = {}) {
    Input::BeginFrame();
    if (input) input();
    Time::BeginFrame(1.0f / 60.0f);
    world->Frame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  static Vec2 ToScreen(Vec2 w) { return Camera::Main()->WorldToScreen(w); }
  // Holds the pointer at a world point for n frames (the first is a fresh press unless held).
  void Hold(Vec2 w, int n = 1) {
    for (int i = 0; i < n; ++i) Frame([&] { Input::PointerDown(ToScreen(w)); });
  }
  void Release() {
    Frame([] { Input::PointerUp(); });
  }
  // A one-frame press at a world point, then the release in the next frame.
  void Tap(Vec2 w) {
    Hold(w);
    Release();
  }

  PlayerDog& Dog() { return *PlayerDog::staticThis; }
  SceneObject& DogObj() { return PlayerDog::staticThis->Object(); }
  Vec3 DogPos() { return DogObj().Position(); }
  Ref<PickupObj> Item(const std::string& path) {
    auto o = world->Find(path);
    EXPECT_TRUE(o) << path;
    return o ? o->Get<PickupObj>() : Ref<PickupObj>();
  }
  // Walks the dog onto the item at `itemAt`, then presses on the dog and lifts the pointer once,
  // which arms the drop.
  void FetchItem(Vec2 itemAt) {
    Hold(itemAt);
    Release();
    Frames(90);
    Tap(DogPos().XY());
  }

 private:
  bool dirAdded_ = false;
};

}  // namespace dw::test
