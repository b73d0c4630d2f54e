// Scene files: templates with overrides, references, and the messages for broken content.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "Fixture.h"
#include "dog/ToggleVolume.h"
#include "platform/SceneLoader.h"
#include "platform/diagnostics/LifecycleLogger.h"

namespace dw::test {
namespace {
namespace fs = std::filesystem;

// A throw-away assets folder with a build list, scenes and templates.
class AssetsDir {
 public:
  // Both folders are made before anything is written, because an ofstream does not create missing
  // directories. The build list names "main" and "other" and leaves out "nowhere", which the
  // missing-entry case depends on.
  AssetsDir() {
    root_ = TestTempDir("assets-" + std::to_string(++n_));
    fs::create_directories(root_ / "scenes");
    fs::create_directories(root_ / "templates");
    Write("scenes/build.json", R"({ "scenes": ["main", "other"] })");
  }
  // remove_all deletes a symbolic link and not what it points to, so the case that links main.json
  // to /dev/zero leaves the device alone.
  ~AssetsDir() { fs::remove_all(root_); }
  // The stream is a temporary and closes with the statement, so a loader created on the next line
  // reads the complete text. Writing the same path again replaces it.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root_ / rel) << text; }
  std::string Path() const { return root_.string(); }

 private:
  fs::path root_;
  // Shared by all instances and raised before use, so the folders are assets-1, assets-2 and so
  // on, and two of them can exist side by side.
  static inline int n_ = 0;
};

class SceneFiles : public WorldTest {};

TEST_F(SceneFiles, TemplateWithOverridesAndRelativeReferences) {
  AssetsDir a;
  // The reference "Bulb" is written from the template's point of view. It has to resolve to the
  // child of whichever instance is built, not to a path from the top of the scene.
  a.Write("templates/Lamp.json", R"({ "name": "Lamp", "tag": "SaveMe",
    "components": [ { "type": "LifecycleLogger", "label": "lamp", "watch": { "ref": "Bulb" } } ],
    "children": [ { "name": "Bulb", "position": [0, 1] } ] })");
  // In "set" the key "." addresses the instance's own root and other keys are paths below it. The
  // override changes the label but not "watch", and gives no tag, so both of those must come
  // through from the template.
  a.Write("scenes/main.json", R"({ "name": "main", "objects": [
    { "template": "Lamp", "name": "DeskLamp", "position": [2, 3, 3],
      "set": { ".": { "LifecycleLogger": { "label": "desk" } }, "Bulb": { "active": false } } },
    { "name": "Watcher", "components": [ { "type": "LifecycleLogger", "watch": { "ref": "DeskLamp/Bulb" } } ] } ] })");
  SceneLoader loader(a.Path());
  auto roots = loader.BuildScene("main");
  // Stops the test here if the count is wrong, since roots[0] and roots[1] are used below.
  ASSERT_EQ(roots.size(), 2u);
  auto& lamp = *roots[0];
  EXPECT_EQ(lamp.Name(), "DeskLamp");
  EXPECT_EQ(lamp.Tag(), "SaveMe");
  EXPECT_EQ(lamp.LocalPosition(), (Vec3{2, 3, 3}));
  auto logger = lamp.Get<LifecycleLogger>();
  EXPECT_EQ(logger->label, "desk");
  EXPECT_EQ(logger->watch.Get(), lamp.Find("Bulb").Get()) << "template refs resolve inside the instance";
  EXPECT_FALSE(lamp.Find("Bulb")->ActiveSelf());
  // The Watcher reaches into another root object by the instance's new name, DeskLamp, which shows
  // that scene references are resolved after names are overridden.
  EXPECT_EQ(roots[1]->Get<LifecycleLogger>()->watch.Get(), lamp.Find("Bulb").Get());
  // Positions in the build list count from zero, so the second entry is 1.
  EXPECT_EQ(loader.BuildIndex("other"), 1);
}

// What stands at scenes/main.json.
enum class SceneAt { Text, Folder, Pipe, Device };

// One scene that must be refused. The last two members have defaults, so most cases give just a
// name, the scene text and the expected pieces of the message; at decides whether scene is written
// at all.
struct BadCase {
  const char* name;
  std::string scene;  // contents of scenes/main.json
  // Substrings that must all occur in the error; their order is not checked.
  std::vector<std::string> mustMention;
  std::vector<std::pair<std::string, std::string>> templates = {};  // name, contents
  SceneAt at = SceneAt::Text;
};

// The list is pasted in as raw JSON, so a caller separates several objects with commas itself.
std::string Objects(const std::string& list) { return R"({ "objects": [ )" + list + " ] }"; }

// `levels` objects each the only child of the one before.
std::string Nested(int levels) {
  // Opening and closing halves are added in separate loops to keep the brackets balanced: two
  // levels give two openings and then two " ] }". The text is built without recursion, so depth
  // costs the test no stack.
  std::string s;
  for (int i = 0; i < levels; ++i) s += R"({ "name": "n", "children": [ )";
  for (int i = 0; i < levels; ++i) s += " ] }";
  return Objects(s);
}

// T0 holds T1 holds ... T(n-1): depth through templates only, each file tiny.
std::vector<std::pair<std::string, std::string>> TemplateChain(int n) {
  // With n = 3 this gives T0 holding T1, T1 holding T2, and an empty T2. In the case that uses it,
  // Top is an instance of T0 at level 1, so T63 stands at level 64 and its child would be level
  // 65. That is why the message is expected to name T63.json, although the chain goes on to T4999.
  std::vector<std::pair<std::string, std::string>> t;
  for (int i = 0; i + 1 < n; ++i)
    t.push_back(
        {"T" + std::to_string(i), R"({ "children": [ { "template": "T)" + std::to_string(i + 1) + R"(" } ] })"});
  t.push_back({"T" + std::to_string(n - 1), "{}"});
  return t;
}

// Nine templates of ten instances of the next: a billion objects from a few hundred bytes.
std::vector<std::pair<std::string, std::string>> TemplateFanOut() {
  std::vector<std::pair<std::string, std::string>> t;
  // Level by level, F0 to F4 come to 1 + 10 + 100 + 1000 + 10000 = 11111 objects, and the F5 level
  // alone would add 100000. The budget of 20000 therefore runs out among the children of F4, the
  // file the case expects in the message.
  for (int i = 0; i < 9; ++i) {
    std::string kids;
    for (int k = 0; k < 10; ++k)
      kids += std::string(k ? ", " : "") + R"({ "template": "F)" + std::to_string(i + 1) + R"(" })";
    // The index in the text is one above the file's own, so F8 refers to F9, which is written
    // after the loop and holds nothing.
    t.push_back({"F" + std::to_string(i), R"({ "children": [ )" + kids + " ] }"});
  }
  t.push_back({"F9", "{}"});
  return t;
}

// DeepArray(2) is "[[]]". The cases ask for 100000 levels, enough to exhaust the stack of code
// that descends one call per level, and expect an ordinary type error for the field instead.
std::string DeepArray(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// The text may hold several components separated by commas, as the button cases do. The object is
// always named A, which the messages and the references in those cases rely on. Range cases come
// through here too: 4294967297 is 2^32 + 1 and would turn into 1 if it were cut to 32 bits before
// its range was checked.
std::string WithComponent(const std::string& component) {
  return Objects(R"({ "name": "A", "components": [ )" + component + " ] }");
}

// Lets gtest show the case name instead of the struct's bytes.
inline void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// WorldTest already brings in gtest's Test base, so the parameter is added through
// WithParamInterface; TestWithParam would bring in a second one.
class BrokenScenes : public WorldTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BrokenScenes, RejectedWithFileObjectAndField) {
  const BadCase& c = GetParam();
  AssetsDir a;
  // Written for every case, though the override of a missing child is the one that uses it: there
  // the template must be found so that the child is what fails.
  a.Write("templates/Empty.json", R"({ "name": "Empty" })");
  for (auto& [name, text] : c.templates) a.Write("templates/" + name + ".json", text);
  std::string scene = a.Path() + "/scenes/main.json";
  // The path must still be free for the other kinds, so the text is written in its own branch
  // alone. Nobody writes to the pipe and /dev/zero has no end, so a loader that read before
  // checking the kind would hang or fill memory. The device is reached by a link because making a
  // device node takes special rights.
  switch (c.at) {
    case SceneAt::Text: a.Write("scenes/main.json", c.scene); break;
    case SceneAt::Folder: fs::create_directory(scene); break;
    case SceneAt::Pipe: ASSERT_EQ(::mkfifo(scene.c_str(), 0600), 0); break;
    case SceneAt::Device: fs::create_symlink("/dev/zero", scene); break;
  }
  SceneLoader loader(a.Path());
  try {
    // The case is picked out by its name, so the string here and the one in the table must change
    // together. Otherwise "main" would be loaded, whose empty object list is valid, and the case
    // would end in FAIL.
    loader.BuildScene(std::string(c.name) == std::string("missing build entry") ? "nowhere" : "main");
    FAIL() << c.name << ": loaded without error";
  } catch (const SceneError& e) {
    // Just SceneError is caught, so an exception of another type fails the test as well. The
    // printed text is cut at 400 characters because object paths in the deep cases grow long.
    std::string msg = e.what();
    for (const auto& m : c.mustMention)
      EXPECT_NE(msg.find(m), std::string::npos) << c.name << ": " << msg.substr(0, 400);
  }
}

// The number cases sit on different edges. 1e39 fits a double but not a float, 3e38 still fits a
// float and is refused by its range, and 1e400 is too large even for a double, so that message
// names the file and the number but no object. Limits are passed by the smallest step where that
// is practical: a name of 129 characters against 128, a file one byte over its cap, day 6 against
// 0..5.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenScenes,
    ::testing::Values(
        BadCase{"bad JSON", R"({ "objects": [ { "name": "A", } ] })", {"main.json", "bad JSON"}},
        BadCase{"unknown component",
                R"({ "objects": [ { "name": "A", "components": [ { "type": "Nope" } ] } ] })",
                {"main.json", "'A'", "unknown component 'Nope'"}},
        BadCase{"unknown field",
                R"({ "objects": [ { "name": "R", "children": [ { "name": "A",
                   "components": [ { "type": "LifecycleLogger", "colour": 1 } ] } ] } ] })",
                {"main.json", "'R/A'", "colour", "LifecycleLogger", "unknown field"}},
        BadCase{
            "wrong type",
            R"({ "objects": [ { "name": "A", "components": [ { "type": "LifecycleLogger", "removeAtFrame": "soon" } ] } ] })",
            {"main.json", "'A'", "removeAtFrame", "whole number"}},
        BadCase{
            "dangling reference",
            R"({ "objects": [ { "name": "A", "components": [ { "type": "LifecycleLogger", "watch": { "ref": "Ghost/Door" } } ] } ] })",
            {"main.json", "'A'", "watch", "dangling reference 'Ghost/Door'"}},
        BadCase{"unknown template",
                R"({ "objects": [ { "name": "A", "template": "Castle" } ] })",
                {"main.json", "'A'", "unknown template 'Castle'"}},
        BadCase{"unknown object key",
                R"({ "objects": [ { "name": "A", "positon": [1, 2] } ] })",
                {"main.json", "'A'", "unknown key 'positon'"}},
        BadCase{"override of a missing child",
                R"({ "objects": [ { "template": "Empty", "set": { "Nope": { "active": false } } } ] })",
                {"main.json", "Nope"}},
        BadCase{"missing build entry", R"({ "objects": [] })", {"nowhere", "build.json"}},
        // Hostile content: each must be refused with a message, never crash, hang or exhaust.
        BadCase{"children nested past the limit", Nested(927), {"main.json", "'n/n/n", "children", "deeper than 64"}},
        BadCase{"templates nested past the limit",
                Objects(R"({ "name": "Top", "template": "T0" })"),
                {"T63.json", "'Top/T1/T2/", "children", "deeper than 64"},
                TemplateChain(5000)},
        BadCase{"template expansion past the budget",
                Objects(R"({ "template": "F0" })"),
                {"F4.json", "'F0/F1/F2/F3/F4'", "children", "more than 20000 objects"},
                TemplateFanOut()},
        BadCase{
            "templates containing each other",
            Objects(R"({ "name": "Start", "template": "A" })"),
            {"B.json", "template", "A -> B -> A"},
            {{"A", R"({ "children": [ { "template": "B" } ] })"}, {"B", R"({ "children": [ { "template": "A" } ] })"}}},
        BadCase{"huge position",
                Objects(R"({ "name": "A", "position": [1e39, 0] })"),
                {"main.json", "'A'", "position", "outside"}},
        BadCase{"position beyond any scene",
                Objects(R"({ "name": "A", "position": [0, 200000] })"),
                {"main.json", "'A'", "position", "outside"}},
        BadCase{"huge uniform scale",
                Objects(R"({ "name": "A", "scale": 1e39 })"),
                {"main.json", "'A'", "scale", "outside"}},
        BadCase{"overflowing scale", Objects(R"({ "name": "A", "scale": [1, 1e400] })"), {"main.json", "1e400"}},
        BadCase{"huge rotation",
                Objects(R"({ "name": "A", "rotation": -1e39 })"),
                {"main.json", "'A'", "rotation", "outside"}},
        BadCase{"huge collider",
                WithComponent(R"({ "type": "BoxCollider", "size": [1e39, 1] })"),
                {"main.json", "'A'", "size", "BoxCollider", "outside"}},
        BadCase{"negative radius",
                WithComponent(R"({ "type": "CircleCollider", "radius": -1 })"),
                {"main.json", "'A'", "radius", "outside 0..100000"}},
        BadCase{"huge float field",
                WithComponent(R"({ "type": "Body", "gravityScale": 3e38 })"),
                {"main.json", "'A'", "gravityScale", "outside"}},
        BadCase{"day past what an int holds",
                WithComponent(R"({ "type": "DayClock", "calenderDayNum": 4294967297 })"),
                {"main.json", "'A'", "calenderDayNum", "outside"}},
        BadCase{"day past Saturday",
                WithComponent(R"({ "type": "DayClock", "calenderDayNum": 6 })"),
                {"main.json", "'A'", "calenderDayNum", "outside 0..5"}},
        BadCase{"clock step of the smallest int",
                WithComponent(R"({ "type": "DayClock", "minuteIncrement": -2147483648 })"),
                {"main.json", "'A'", "minuteIncrement", "outside 1..60"}},
        BadCase{"clock step of zero",
                WithComponent(R"({ "type": "DayClock", "minuteIncrement": 0 })"),
                {"main.json", "'A'", "minuteIncrement", "outside 1..60"}},
        BadCase{"clock running backwards",
                WithComponent(R"({ "type": "DayClock", "minuteIncrement": -100000 })"),
                {"main.json", "'A'", "minuteIncrement", "outside 1..60"}},
        BadCase{"mood limit in a list",
                WithComponent(R"({ "type": "EmotionHUDObj", "emotionLimits": [0, 50, 101] })"),
                {"main.json", "'A'", "emotionLimits", "element 2", "outside 0..100"}},
        BadCase{"deeply nested value",
                WithComponent(R"({ "type": "LifecycleLogger", "label": )" + DeepArray(100000) + " }"),
                {"main.json", "'A'", "label", "expected a string"}},
        BadCase{"deeply nested button argument",
                WithComponent(R"({ "type": "DayClock" }, { "type": "Button", "onClick": { "target": { "ref": "A" },
                   "component": "DayClock", "operation": "ForceDay", "argument": )" +
                              DeepArray(100000) + " } }"),
                {"main.json", "'A'", "onClick", "not an array"}},
        BadCase{"button argument past an int",
                WithComponent(R"({ "type": "DayClock" }, { "type": "Button", "onClick": {
                   "target": { "ref": "A" }, "component": "DayClock", "operation": "ForceDay", "argument": 4294967297 } })"),
                {"main.json", "'A'", "onClick", "outside"}},
        BadCase{"template outside the templates folder",
                Objects(R"({ "name": "A", "template": "../scenes/main" })"),
                {"main.json", "'A'", "template", "not a plain template name"}},
        BadCase{"name past the limit",
                Objects(R"({ "name": ")" + std::string(129, 'n') + R"(" })"),
                {"main.json", "name", "at most 128 characters"}},
        BadCase{"references past the limit",
                WithComponent(R"({ "type": "ToggleVolume", "triggerList": [ )" +
                              [] {
                                // Built by a lambda called on the spot. Each entry refers to A,
                                // the object that holds the list, so every reference could be
                                // resolved and the count is all that is wrong.
                                std::string refs;
                                // The loop includes 20000 and so writes 20001 entries, one more
                                // than the limit.
                                for (int i = 0; i <= 20000; ++i)
                                  refs += std::string(i ? ", " : "") + R"({ "ref": "A" })";
                                return refs;
                              }() +
                              " ] }"),
                {"main.json", "'A'", "triggerList", "more than 20000 references"}},
        BadCase{"scene that is a folder", "", {"main.json", "is a folder"}, {}, SceneAt::Folder},
        BadCase{"scene that is a pipe", "", {"main.json", "is a pipe"}, {}, SceneAt::Pipe},
        BadCase{"scene that is a device", "", {"main.json", "is a device"}, {}, SceneAt::Device},
        BadCase{"scene larger than the cap", std::string(kMaxSceneFileBytes + 1, ' '), {"main.json", "larger than"}}),
    [](const auto& info) {
      // Spaces and punctuation become underscores, "bad JSON" turning into bad_JSON, so the names
      // must still differ from each other after that change.
      std::string n = info.param.name;
      // The cast matters because isalnum is undefined for negative values, which a plain char can
      // hold.
      for (auto& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// An override that replaces a template's reference list (longer, shorter, emptied, nulled) must
// leave exactly the override's entries: the template's own references are not written after it.
struct ListOverride {
  // The name also becomes part of the gtest name, after its spaces are replaced.
  const char* name;
  const char* set;                    // the instance's value for triggerList
  std::vector<std::string> expected;  // object names, "" for null
};
inline void PrintTo(const ListOverride& c, std::ostream* os) { *os << c.name; }

class ReferenceListOverride : public WorldTest, public ::testing::WithParamInterface<ListOverride> {};

TEST_P(ReferenceListOverride, LeavesTheOverridesEntries) {
  const ListOverride& c = GetParam();
  AssetsDir a;
  // Three entries, with P twice, so the list has a length and an order of its own. If they were
  // written after the override, the longer case would start with P, Q, P instead of Q, R, Q.
  a.Write("templates/Switch.json", R"({ "name": "Switch",
    "components": [ { "type": "ToggleVolume", "triggerList": [ { "ref": "P" }, { "ref": "Q" }, { "ref": "P" } ] } ],
    "children": [ { "name": "P" }, { "name": "Q" } ] })");
  // The override is pasted in as raw JSON, which lets a case supply null entries or an empty list.
  // The instance gets no name of its own and keeps Switch, the name that the paths "Switch/P" and
  // "Switch/Q" start from.
  a.Write("scenes/main.json", std::string(R"({ "objects": [ { "name": "R" },
    { "template": "Switch", "set": { ".": { "ToggleVolume": { "triggerList": )") +
                                  c.set + " } } } } ] }");
  SceneLoader loader(a.Path());
  auto roots = loader.BuildScene("main");
  // R is listed first in the scene, so the instance is the second root.
  auto toggle = roots[1]->Get<ToggleVolume>();
  ASSERT_TRUE(toggle);
  std::vector<std::string> names;
  // A null entry is recorded as an empty string and not dereferenced, which keeps its place in the
  // comparison.
  for (auto& r : toggle->triggerList) names.push_back(r ? r->Name() : "");
  // Compares length, order and repeats together, so a leftover entry at the end shows up as
  // clearly as a wrong one.
  EXPECT_EQ(names, c.expected);
}

// The longer list has twelve entries against the template's three, so the list must grow, and it
// names the same objects repeatedly to show that duplicates are kept. Shorter and emptied would
// reveal template entries left standing behind the override's. The last case has nulls on both
// sides of a real reference, so positions must hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReferenceListOverride,
    ::testing::Values(
        ListOverride{"longer",
                     R"([ { "ref": "Switch/Q" }, { "ref": "R" }, { "ref": "Switch/Q" }, { "ref": "Switch/P" },
                    { "ref": "R" }, { "ref": "R" }, { "ref": "R" }, { "ref": "R" }, { "ref": "R" }, { "ref": "R" },
                    { "ref": "R" }, { "ref": "Switch/P" } ])",
                     {"Q", "R", "Q", "P", "R", "R", "R", "R", "R", "R", "R", "P"}},
        ListOverride{"shorter", R"([ { "ref": "Switch/Q" } ])", {"Q"}}, ListOverride{"emptied", "[]", {}},
        ListOverride{"nulled entries", R"([ null, { "ref": "R" }, null ])", {"", "R", ""}}),
    [](const auto& info) {
      // The same replacement as for the broken scenes: "nulled entries" becomes nulled_entries.
      std::string n = info.param.name;
      for (auto& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(SceneFiles, BrokenSceneLeavesTheLiveSceneUntouched) {
  LoadJson(R"({ "objects": [ { "name": "Keep" } ] })");
  // The second scene fails on its component, after its object X has been read. Keep can still be
  // found only if the new scene is built in full before the live one is taken down.
  EXPECT_THROW(LoadJson(R"({ "objects": [ { "name": "X", "components": [ { "type": "Nope" } ] } ] })"), SceneError);
  EXPECT_TRUE(world->Find("Keep"));
}

TEST_F(SceneFiles, EveryShippedSceneLoads) {
  // The build list names scenes that other branches of the work bring; those that exist must load.
  SceneLoader shipped(DOGWEEK_ASSETS);
  int loaded = 0;
  for (const auto& name : shipped.BuildList()) {
    // Skipped without a failure, so a misspelt file name passes unnoticed here as long as another
    // scene loads.
    if (!std::filesystem::exists(std::string(DOGWEEK_ASSETS) + "/scenes/" + name + ".json")) continue;
    // Adds the scene's name to a failure, since the expectation below reads the same in every
    // round.
    SCOPED_TRACE(name);
    // Goes through the world and not through shipped, which supplies the names alone, so each
    // scene is brought to life and not merely parsed.
    EXPECT_NO_THROW(world->LoadNow(name));
    ++loaded;
  }
  // Without this the test would pass with nothing checked if the assets path were wrong or every
  // file were skipped.
  EXPECT_GT(loaded, 0);
}

}  // namespace
}  // namespace dw::test
