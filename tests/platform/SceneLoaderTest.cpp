// Scene files: templates with overrides, references, and the messages for broken content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Fixture.h"
#include "platform/SceneLoader.h"
#include "platform/diagnostics/LifecycleLogger.h"

namespace dw::test {
namespace {
namespace fs = std::filesystem;

// A throw-away assets folder with a build list, scenes and templates.
class AssetsDir {
 public:
  AssetsDir() {
    root_ = TestTempDir("assets-" + std::to_string(++n_));
    fs::create_directories(root_ / "scenes");
    fs::create_directories(root_ / "templates");
    Write("scenes/build.json", R"({ "scenes": ["main", "other"] })");
  }
  ~AssetsDir() { fs::remove_all(root_); }
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root_ / rel) << text; }
  std::string Path() const { return root_.string(); }

 private:
  fs::path root_;
  static inline int n_ = 0;
};

class SceneFiles : public WorldTest {};

TEST_F(SceneFiles, TemplateWithOverridesAndRelativeReferences) {
  AssetsDir a;
  a.Write("templates/Lamp.json", R"({ "name": "Lamp", "tag": "SaveMe",
    "components": [ { "type": "LifecycleLogger", "label": "lamp", "watch": { "ref": "Bulb" } } ],
    "children": [ { "name": "Bulb", "position": [0, 1] } ] })");
  a.Write("scenes/main.json", R"({ "name": "main", "objects": [
    { "template": "Lamp", "name": "DeskLamp", "position": [2, 3, 3],
      "set": { ".": { "LifecycleLogger": { "label": "desk" } }, "Bulb": { "active": false } } },
    { "name": "Watcher", "components": [ { "type": "LifecycleLogger", "watch": { "ref": "DeskLamp/Bulb" } } ] } ] })");
  SceneLoader loader(a.Path());
  auto roots = loader.BuildScene("main");
  ASSERT_EQ(roots.size(), 2u);
  auto& lamp = *roots[0];
  EXPECT_EQ(lamp.Name(), "DeskLamp");
  EXPECT_EQ(lamp.Tag(), "SaveMe");
  EXPECT_EQ(lamp.LocalPosition(), (Vec3{2, 3, 3}));
  auto logger = lamp.Get<LifecycleLogger>();
  EXPECT_EQ(logger->label, "desk");
  EXPECT_EQ(logger->watch.Get(), lamp.Find("Bulb").Get()) << "template refs resolve inside the instance";
  EXPECT_FALSE(lamp.Find("Bulb")->ActiveSelf());
  EXPECT_EQ(roots[1]->Get<LifecycleLogger>()->watch.Get(), lamp.Find("Bulb").Get());
  EXPECT_EQ(loader.BuildIndex("other"), 1);
}

struct BadCase {
  const char* name;
  const char* scene;           // contents of scenes/main.json
  std::vector<const char*> mustMention;
};

// Lets gtest show the case name instead of the struct's bytes.
inline void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }


class BrokenScenes : public WorldTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BrokenScenes, RejectedWithFileObjectAndField) {
  const BadCase& c = GetParam();
  AssetsDir a;
  a.Write("templates/Empty.json", R"({ "name": "Empty" })");
  a.Write("scenes/main.json", c.scene);
  SceneLoader loader(a.Path());
  try {
    loader.BuildScene(std::string(c.name) == std::string("missing build entry") ? "nowhere" : "main");
    FAIL() << c.name << ": loaded without error";
  } catch (const SceneError& e) {
    std::string msg = e.what();
    for (const char* m : c.mustMention) EXPECT_NE(msg.find(m), std::string::npos) << c.name << ": " << msg;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenScenes,
    ::testing::Values(
        BadCase{"bad JSON", R"({ "objects": [ { "name": "A", } ] })", {"main.json", "bad JSON"}},
        BadCase{"unknown component", R"({ "objects": [ { "name": "A", "components": [ { "type": "Nope" } ] } ] })",
                {"main.json", "'A'", "unknown component 'Nope'"}},
        BadCase{"unknown field",
                R"({ "objects": [ { "name": "R", "children": [ { "name": "A",
                   "components": [ { "type": "LifecycleLogger", "colour": 1 } ] } ] } ] })",
                {"main.json", "'R/A'", "colour", "LifecycleLogger", "unknown field"}},
        BadCase{"wrong type",
                R"({ "objects": [ { "name": "A", "components": [ { "type": "LifecycleLogger", "removeAtFrame": "soon" } ] } ] })",
                {"main.json", "'A'", "removeAtFrame", "whole number"}},
        BadCase{"dangling reference",
                R"({ "objects": [ { "name": "A", "components": [ { "type": "LifecycleLogger", "watch": { "ref": "Ghost/Door" } } ] } ] })",
                {"main.json", "'A'", "watch", "dangling reference 'Ghost/Door'"}},
        BadCase{"unknown template", R"({ "objects": [ { "name": "A", "template": "Castle" } ] })",
                {"main.json", "'A'", "unknown template 'Castle'"}},
        BadCase{"unknown object key", R"({ "objects": [ { "name": "A", "positon": [1, 2] } ] })",
                {"main.json", "'A'", "unknown key 'positon'"}},
        BadCase{"override of a missing child", R"({ "objects": [ { "template": "Empty", "set": { "Nope": { "active": false } } } ] })",
                {"main.json", "Nope"}},
        BadCase{"missing build entry", R"({ "objects": [] })", {"nowhere", "build.json"}}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (auto& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(SceneFiles, BrokenSceneLeavesTheLiveSceneUntouched) {
  LoadJson(R"({ "objects": [ { "name": "Keep" } ] })");
  EXPECT_THROW(LoadJson(R"({ "objects": [ { "name": "X", "components": [ { "type": "Nope" } ] } ] })"), SceneError);
  EXPECT_TRUE(world->Find("Keep"));
}

TEST_F(SceneFiles, EveryShippedSceneLoads) {
  // The build list names scenes that other branches of the work bring; those that exist must load.
  SceneLoader shipped(DOGWEEK_ASSETS);
  int loaded = 0;
  for (const auto& name : shipped.BuildList()) {
    if (!std::filesystem::exists(std::string(DOGWEEK_ASSETS) + "/scenes/" + name + ".json")) continue;
    SCOPED_TRACE(name);
    EXPECT_NO_THROW(world->LoadNow(name));
    ++loaded;
  }
  EXPECT_GT(loaded, 0);
}

}  // namespace
}  // namespace dw::test
