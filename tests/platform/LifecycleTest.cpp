// Lifecycle order, activation changes, presence and scene survival.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixture.h"
#include "platform/TypeRegistry.h"

namespace dw::test {
namespace {

std::vector<std::string> calls;

// Records every hook as "label:Hook".
class Recorder : public Behaviour {
 public:
  std::string label;
  bool deactivateSelfAtCreation = false;
  static void Describe(TypeBuilder<Recorder>& t) {
    t.Field("label", &Recorder::label).Field("deactivateSelfAtCreation", &Recorder::deactivateSelfAtCreation);
  }
  void Created() override {
    calls.push_back(label + ":Created");
    if (deactivateSelfAtCreation) Object().SetActive(false);
  }
  void Enabled() override { calls.push_back(label + ":Enabled"); }
  void Disabled() override { calls.push_back(label + ":Disabled"); }
  void SceneLoaded() override { calls.push_back(label + ":SceneLoaded"); }
  void Started() override { calls.push_back(label + ":Started"); }
  void FrameUpdate() override { calls.push_back(label + ":FrameUpdate"); }
  void LateFrameUpdate() override { calls.push_back(label + ":LateFrameUpdate"); }
  void Removed() override { calls.push_back(label + ":Removed"); }
};

class Lifecycle : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    if (!TypeRegistry::Instance().Find("Recorder")) TypeRegistry::Instance().Register<Recorder>("Recorder");
    calls.clear();
  }
  static std::string Obj(const std::string& name, const std::string& label, bool active = true,
                         const std::string& extra = "") {
    return R"({ "name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [ { "type": "Recorder", "label": ")" + label + "\"" + extra + " } ] }";
  }
  std::vector<std::string> Take() {
    auto c = calls;
    calls.clear();
    return c;
  }
};

using V = std::vector<std::string>;

TEST_F(Lifecycle, LoadThenFramesRunInOrder) {
  LoadJson(R"({ "objects": [ )" + Obj("A", "a") + "," + Obj("B", "b") + " ] }");
  EXPECT_EQ(Take(), (V{"a:Created", "b:Created", "a:Enabled", "b:Enabled", "a:SceneLoaded", "b:SceneLoaded"}));
  Step();
  EXPECT_EQ(Take(), (V{"a:Started", "b:Started", "a:FrameUpdate", "b:FrameUpdate", "a:LateFrameUpdate",
                       "b:LateFrameUpdate"}));
  Step();
  EXPECT_EQ(Take(), (V{"a:FrameUpdate", "b:FrameUpdate", "a:LateFrameUpdate", "b:LateFrameUpdate"}));
}

// Each case: what the scene holds, what happens after the first frame, and the calls expected
// from that change through the next frame.
struct ActivationCase {
  const char* name;
  bool startActive;
  bool toggleTo;  // the object's own flag after the first frame
  V expected;
};

// Lets gtest show the case name instead of the struct's bytes.
inline void PrintTo(const ActivationCase& c, std::ostream* os) { *os << c.name; }


class ActivationTable : public Lifecycle, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(ActivationTable, CallsFollowTheHierarchyFlag) {
  const auto& c = GetParam();
  LoadJson(R"({ "objects": [ )" + Obj("A", "a", c.startActive) + " ] }");
  Step();
  Take();
  world->Find("A")->SetActive(c.toggleTo);
  Step();
  EXPECT_EQ(Take(), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActivationTable,
    ::testing::Values(
        ActivationCase{"inactive object gets no calls", false, false, {}},
        ActivationCase{"activated later: created, enabled, then started before its first update",
                       false,
                       true,
                       {"a:Created", "a:Enabled", "a:Started", "a:FrameUpdate", "a:LateFrameUpdate"}},
        ActivationCase{"disabled mid-scene: Disabled at once, then no updates", true, false, {"a:Disabled"}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(Lifecycle, ReactivationEnablesAgainWithoutSecondCreateOrStart) {
  LoadJson(R"({ "objects": [ )" + Obj("A", "a") + " ] }");
  Step();
  world->Find("A")->SetActive(false);
  Take();
  world->Find("A")->SetActive(true);
  Step();
  EXPECT_EQ(Take(), (V{"a:Enabled", "a:FrameUpdate", "a:LateFrameUpdate"}));
}

TEST_F(Lifecycle, ChildFollowsInactiveParentAndKeepsItsOwnFlag) {
  LoadJson(R"({ "objects": [ { "name": "P", "active": false, "children": [ )" + Obj("C", "c") + " ] } ] }");
  Step();
  EXPECT_TRUE(Take().empty());
  auto child = world->Find("P/C");
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  world->Find("P")->SetActive(true);
  EXPECT_EQ(Take(), (V{"c:Created", "c:Enabled"}));
}

TEST_F(Lifecycle, PartSwitchingItsObjectOffAtCreationIsNotEnabled) {
  LoadJson(R"({ "objects": [ )" + Obj("A", "a", true, R"(, "deactivateSelfAtCreation": true)") + " ] }");
  EXPECT_EQ(Take(), (V{"a:Created"}));
  Step();
  EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, RemovalIsDeferredToTheEndOfTheFrame) {
  LoadJson(R"({ "objects": [ )" + Obj("A", "a") + " ] }");
  Step();
  Take();
  Ref<SceneObject> a = world->Find("A");
  world->Destroy(*a);
  EXPECT_TRUE(a) << "still present until the frame ends";
  EXPECT_TRUE(world->Find("A"));
  Step();
  EXPECT_EQ(Take(), (V{"a:FrameUpdate", "a:LateFrameUpdate", "a:Disabled", "a:Removed"}));
  EXPECT_FALSE(a);
  EXPECT_FALSE(world->Find("A"));
  EXPECT_EQ(a->Name(), "A") << "memory stays readable while held";
}

TEST_F(Lifecycle, ObjectsOfAnUnloadedSceneAreAbsentButReadable) {
  LoadJson(R"({ "objects": [ )" + Obj("A", "a") + " ] }");
  Ref<SceneObject> a = world->Find("A");
  Ref<Recorder> rec = a->Get<Recorder>();
  a->SetLocalPosition({3, 4, 4});
  LoadJson(R"({ "objects": [ )" + Obj("B", "b") + " ] }");
  EXPECT_FALSE(a);
  EXPECT_FALSE(rec);
  EXPECT_EQ(rec->label, "a");
  EXPECT_EQ(a->Position(), (Vec3{3, 4, 4}));
}

TEST_F(Lifecycle, SurvivorsCrossTwoLoadsAndHearEachLoad) {
  LoadJson(R"({ "objects": [ )" + Obj("Keep", "keep") + "," + Obj("Gone", "gone") + " ] }");
  Ref<SceneObject> keep = world->Find("Keep");
  world->KeepOnLoad(*keep);
  Step();
  Take();
  LoadJson(R"({ "objects": [ )" + Obj("B", "b") + " ] }");
  EXPECT_EQ(Take(), (V{"gone:Disabled", "gone:Removed", "b:Created", "b:Enabled", "keep:SceneLoaded",
                       "b:SceneLoaded"}));
  LoadJson(R"({ "objects": [ )" + Obj("C", "c") + " ] }");
  EXPECT_EQ(Take(), (V{"b:Disabled", "b:Removed", "c:Created", "c:Enabled", "keep:SceneLoaded",
                       "c:SceneLoaded"}));
  EXPECT_TRUE(keep);
  EXPECT_TRUE(world->Find("Keep"));
  EXPECT_EQ(world->RootObjects().size(), 1u);
}

TEST_F(Lifecycle, LoadRequestedDuringAFrameReplacesTheSceneBeforeTheNextFrame) {
  LoadJson(R"({ "objects": [ )" + Obj("A", "a") + " ] }");
  Step();
  Take();
  std::string name = world->ActiveSceneName();
  world->RequestLoad(name);
  EXPECT_TRUE(world->LoadPending());
  Step();
  EXPECT_EQ(Take(), (V{"a:FrameUpdate", "a:LateFrameUpdate", "a:Disabled", "a:Removed", "a:Created", "a:Enabled",
                       "a:SceneLoaded"}));
  EXPECT_FALSE(world->LoadPending());
}

TEST_F(Lifecycle, FindByPathAndTag) {
  LoadJson(R"({ "objects": [
    { "name": "Room", "children": [ { "name": "Lamp", "tag": "SaveMe" }, { "name": "Rug", "tag": "SaveMe", "active": false } ] },
    { "name": "Hall", "tag": "SaveMe" } ] })");
  EXPECT_EQ(world->Find("Room/Lamp")->Name(), "Lamp");
  EXPECT_FALSE(world->Find("Room/Nothing"));
  EXPECT_EQ(world->FindAllWithTag("SaveMe").size(), 2u);
  auto all = world->FindAllWithTag("SaveMe", true);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->Name(), "Lamp");
  EXPECT_EQ(all[1]->Name(), "Rug");
  EXPECT_EQ(all[2]->Name(), "Hall");
}

TEST_F(Lifecycle, WorldPositionComposesThroughParents) {
  LoadJson(R"({ "objects": [ { "name": "P", "position": [10, 0, 1], "rotation": 90,
                               "children": [ { "name": "C", "position": [1, 0, 0.5] } ] } ] })");
  Vec3 p = world->Find("P/C")->Position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 1, 1e-5);
  EXPECT_NEAR(p.z, 1.5, 1e-5);
  world->Find("P/C")->SetPosition({10, 3, 2});
  EXPECT_NEAR(world->Find("P/C")->LocalPosition().x, 3, 1e-5);
}

// Parts that reference each other, like the nodes of a path graph.
class Linked : public Behaviour {
 public:
  Ref<Linked> other;
  std::vector<Ref<SceneObject>> more;
  static void Describe(TypeBuilder<Linked>& t) { t.Field("other", &Linked::other).Field("more", &Linked::more); }
};

TEST_F(Lifecycle, PartsReferencingEachOtherAreFreedWithTheirScene) {
  if (!TypeRegistry::Instance().Find("TestLinked")) TypeRegistry::Instance().Register<Linked>("TestLinked");
  LoadJson(R"({ "objects": [
    { "name": "A", "components": [ { "type": "TestLinked", "other": { "ref": "B" }, "more": [ { "ref": "B" } ] } ] },
    { "name": "B", "components": [ { "type": "TestLinked", "other": { "ref": "A" }, "more": [ { "ref": "A" } ] } ] } ] })");
  std::weak_ptr<Linked> a = world->Find("A")->Get<Linked>().Shared();
  std::weak_ptr<SceneObject> b = world->Find("B").Shared();
  Step();
  LoadJson(R"({ "objects": [ { "name": "Next" } ] })");
  EXPECT_TRUE(a.expired()) << "the cycle kept the old scene's parts alive";
  EXPECT_TRUE(b.expired());
}

}  // namespace
}  // namespace dw::test
