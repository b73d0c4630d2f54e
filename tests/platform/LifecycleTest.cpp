// Lifecycle order, activation changes, presence and scene survival.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixture.h"
#include "platform/Assert.h"
#include "platform/TypeRegistry.h"

namespace dw::test {
namespace {

// Checks which hooks a world calls on its parts, and in what order, as scenes load, frames run and
// objects are switched, moved or removed. Recorder parts append to this one shared list; tests
// build scene JSON with Obj, load it, step frames, then compare what Take returns. Take also
// empties the list, so an expectation covers just the calls since the previous Take, and a Take
// whose result is dropped discards the calls of the setup. Other tests look at references, lookups
// and positions instead of the list.
std::vector<std::string> calls;

// Records every hook as "label:Hook".
class Recorder : public Behaviour {
 public:
  std::string label;
  // When set, the part switches its own object off from inside Created, before the world gets to
  // the Enabled hook.
  bool deactivateSelfAtCreation = false;
  static void Describe(TypeBuilder<Recorder>& t) {
    t.Field("label", &Recorder::label).Field("deactivateSelfAtCreation", &Recorder::deactivateSelfAtCreation);
  }
  // The call is logged before the object is switched off, so hooks that SetActive might trigger
  // would show up after Created in the list.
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
  // The list is a global and outlives the fixture, so it is emptied here or the calls of an
  // earlier test would leak into this one.
  void SetUp() override {
    WorldTest::SetUp();
    // SetUp runs before every test, so the type is registered just when the name is not known yet.
    if (!TypeRegistry::Instance().Find("Recorder")) TypeRegistry::Instance().Register<Recorder>("Recorder");
    calls.clear();
  }
  // Builds one scene object with a single Recorder. Obj("A", "a") gives { "name": "A", "active":
  // true, "components": [ { "type": "Recorder", "label": "a" } ] }. The extra text lands right
  // after the label's closing quote, so it must start with a comma; nothing is escaped, so names
  // and labels must not hold quotes.
  static std::string Obj(const std::string& name, const std::string& label, bool active = true,
                         const std::string& extra = "") {
    return R"({ "name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [ { "type": "Recorder", "label": ")" + label + "\"" + extra + " } ] }";
  }
  // The list is copied before it is cleared; the next Take then sees only later calls.
  std::vector<std::string> Take() {
    auto c = calls;
    calls.clear();
    return c;
  }
};

using V = std::vector<std::string>;

TEST_F(Lifecycle, LoadThenFramesRunInOrder) {
  LoadJson(R"({ "objects": [ )" + Obj("A", "a") + "," + Obj("B", "b") + " ] }");
  // Each hook runs over both objects before the next hook begins, so a part may rely in Enabled on
  // the others having been created. Started is missing because it waits for the first frame.
  EXPECT_EQ(Take(), (V{"a:Created", "b:Created", "a:Enabled", "b:Enabled", "a:SceneLoaded", "b:SceneLoaded"}));
  Step();
  EXPECT_EQ(Take(),
            (V{"a:Started", "b:Started", "a:FrameUpdate", "b:FrameUpdate", "a:LateFrameUpdate", "b:LateFrameUpdate"}));
  Step();
  // Started ran in the first frame and must not come again in the second.
  EXPECT_EQ(Take(), (V{"a:FrameUpdate", "b:FrameUpdate", "a:LateFrameUpdate", "b:LateFrameUpdate"}));
}

// Each case: what the scene holds, what happens after the first frame, and the calls expected
// from that change through the next frame.
struct ActivationCase {
  const char* name;
  bool startActive;
  bool toggleTo;  // the object's own flag after the first frame
  // An empty list means that the change and the frame after it bring no hook at all.
  V expected;
};

// Lets gtest show the case name instead of the struct's bytes.
inline void PrintTo(const ActivationCase& c, std::ostream* os) { *os << c.name; }

// The parameters come in through WithParamInterface because Lifecycle is already a gtest fixture;
// TestWithParam would add a second Test base.
class ActivationTable : public Lifecycle, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(ActivationTable, CallsFollowTheHierarchyFlag) {
  const auto& c = GetParam();
  LoadJson(R"({ "objects": [ )" + Obj("A", "a", c.startActive) + " ] }");
  Step();
  // Drops the calls of the load and the first frame, so the expected lists start at the SetActive
  // below.
  Take();
  // Find has to return inactive objects too: two of the cases start with A switched off.
  world->Find("A")->SetActive(c.toggleTo);
  Step();
  EXPECT_EQ(Take(), c.expected) << c.name;
}

// The case names hold spaces and colons, which gtest does not accept in test names, so the index
// names the test and PrintTo shows the text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActivationTable,
    ::testing::Values(ActivationCase{"inactive object gets no calls", false, false, {}},
                      ActivationCase{"activated later: created, enabled, then started before its first update",
                                     false,
                                     true,
                                     {"a:Created", "a:Enabled", "a:Started", "a:FrameUpdate", "a:LateFrameUpdate"}},
                      ActivationCase{
                          "disabled mid-scene: Disabled at once, then no updates", true, false, {"a:Disabled"}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(Lifecycle, ReactivationEnablesAgainWithoutSecondCreateOrStart) {
  LoadJson(R"({ "objects": [ )" + Obj("A", "a") + " ] }");
  Step();
  world->Find("A")->SetActive(false);
  // This Take comes after the switch-off, so it swallows Disabled along with the calls of the
  // first frame.
  Take();
  world->Find("A")->SetActive(true);
  Step();
  EXPECT_EQ(Take(), (V{"a:Enabled", "a:FrameUpdate", "a:LateFrameUpdate"}));
}

TEST_F(Lifecycle, ChildFollowsInactiveParentAndKeepsItsOwnFlag) {
  // P is inactive while C's own flag is on, which separates the flag an object carries from the
  // state it gets through its parents.
  LoadJson(R"({ "objects": [ { "name": "P", "active": false, "children": [ )" + Obj("C", "c") + " ] } ] }");
  Step();
  EXPECT_TRUE(Take().empty());
  auto child = world->Find("P/C");
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  world->Find("P")->SetActive(true);
  // No frame is stepped after SetActive, so Created and Enabled come from that call itself.
  EXPECT_EQ(Take(), (V{"c:Created", "c:Enabled"}));
}

TEST_F(Lifecycle, PartSwitchingItsObjectOffAtCreationIsNotEnabled) {
  LoadJson(R"({ "objects": [ )" + Obj("A", "a", true, R"(, "deactivateSelfAtCreation": true)") + " ] }");
  // Switching off inside Created cancels the rest of the load for this part: no Enabled, no
  // SceneLoaded, and no Disabled either, as it had never been enabled.
  EXPECT_EQ(Take(), (V{"a:Created"}));
  Step();
  EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, RemovalIsDeferredToTheEndOfTheFrame) {
  LoadJson(R"({ "objects": [ )" + Obj("A", "a") + " ] }");
  Step();
  Take();
  Ref<SceneObject> a = world->Find("A");
  // Destroy only schedules the removal. The object still takes part in the coming frame and leaves
  // after its late update.
  world->Destroy(*a);
  EXPECT_TRUE(a) << "still present until the frame ends";
  EXPECT_TRUE(world->Find("A"));
  Step();
  EXPECT_EQ(Take(), (V{"a:FrameUpdate", "a:LateFrameUpdate", "a:Disabled", "a:Removed"}));
  // A Ref tests false once its object has left the world, even though it still holds the memory,
  // so a test for presence and a read of the name can give different answers.
  EXPECT_FALSE(a);
  EXPECT_FALSE(world->Find("A"));
  EXPECT_EQ(a->Name(), "A") << "memory stays readable while held";
}

TEST_F(Lifecycle, ObjectsOfAnUnloadedSceneAreAbsentButReadable) {
  LoadJson(R"({ "objects": [ )" + Obj("A", "a") + " ] }");
  Ref<SceneObject> a = world->Find("A");
  Ref<Recorder> rec = a->Get<Recorder>();
  // Position is worked out from the object's transform, so reading it after the unload shows that
  // more than the name is still there.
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
  // The old scene leaves first, then the new objects are created and enabled, then SceneLoaded
  // goes to survivors before newcomers. The survivor gets no second Created or Enabled.
  EXPECT_EQ(Take(),
            (V{"gone:Disabled", "gone:Removed", "b:Created", "b:Enabled", "keep:SceneLoaded", "b:SceneLoaded"}));
  LoadJson(R"({ "objects": [ )" + Obj("C", "c") + " ] }");
  EXPECT_EQ(Take(), (V{"b:Disabled", "b:Removed", "c:Created", "c:Enabled", "keep:SceneLoaded", "c:SceneLoaded"}));
  EXPECT_TRUE(keep);
  EXPECT_TRUE(world->Find("Keep"));
  // The one root is C. The survivor can be found by name but is not listed among the active
  // scene's roots.
  EXPECT_EQ(world->RootObjects().size(), 1u);
}

TEST_F(Lifecycle, LoadRequestedDuringAFrameReplacesTheSceneBeforeTheNextFrame) {
  LoadJson(R"({ "objects": [ )" + Obj("A", "a") + " ] }");
  Step();
  Take();
  std::string name = world->ActiveSceneName();
  // The scene asks for itself, so the same label appears on both sides of the switch. The request
  // only sets a pending load; the running scene stays until the frame is over.
  world->RequestLoad(name);
  EXPECT_TRUE(world->LoadPending());
  Step();
  // The old object finishes its frame before it is removed. The new one is loaded in the same Step
  // but has no Started yet, as that belongs to the next frame.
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
  // Rug is inactive and is left out unless the second argument asks for inactive objects as well.
  EXPECT_EQ(world->FindAllWithTag("SaveMe").size(), 2u);
  auto all = world->FindAllWithTag("SaveMe", true);
  ASSERT_EQ(all.size(), 3u);
  // The order is depth first: both children of Room come before Hall, although Hall is a root.
  EXPECT_EQ(all[0]->Name(), "Lamp");
  EXPECT_EQ(all[1]->Name(), "Rug");
  EXPECT_EQ(all[2]->Name(), "Hall");
}

TEST_F(Lifecycle, WorldPositionComposesThroughParents) {
  LoadJson(R"({ "objects": [ { "name": "P", "position": [10, 0, 1], "rotation": 90,
                               "children": [ { "name": "C", "position": [1, 0, 0.5] } ] } ] })");
  Vec3 p = world->Find("P/C")->Position();
  // The quarter turn takes the child's offset (1, 0) to (0, 1), and adding the parent's (10, 0)
  // gives (10, 1). Depth is not rotated, just added: 1 + 0.5 = 1.5.
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 1, 1e-5);
  EXPECT_NEAR(p.z, 1.5, 1e-5);
  world->Find("P/C")->SetPosition({10, 3, 2});
  // The way back: the world offset from P is (0, 3), and undoing the 90 degrees gives a local
  // offset of (3, 0).
  EXPECT_NEAR(world->Find("P/C")->LocalPosition().x, 3, 1e-5);
}

// Parts that reference each other, like the nodes of a path graph.
class Linked : public Behaviour {
 public:
  // A holds B and B holds A, both through this field and through the list below, so a single
  // reference and a list of them are both tried.
  Ref<Linked> other;
  std::vector<Ref<SceneObject>> more;
  static void Describe(TypeBuilder<Linked>& t) { t.Field("other", &Linked::other).Field("more", &Linked::more); }
};

TEST_F(Lifecycle, PartsReferencingEachOtherAreFreedWithTheirScene) {
  if (!TypeRegistry::Instance().Find("TestLinked")) TypeRegistry::Instance().Register<Linked>("TestLinked");
  LoadJson(R"({ "objects": [
    { "name": "A", "components": [ { "type": "TestLinked", "other": { "ref": "B" }, "more": [ { "ref": "B" } ] } ] },
    { "name": "B", "components": [ { "type": "TestLinked", "other": { "ref": "A" }, "more": [ { "ref": "A" } ] } ] } ] })");
  // Weak pointers watch the memory without holding it. A Ref here would keep the objects alive and
  // the test could not tell whether the cycle was broken.
  std::weak_ptr<Linked> a = world->Find("A")->Get<Linked>().Shared();
  std::weak_ptr<SceneObject> b = world->Find("B").Shared();
  Step();
  LoadJson(R"({ "objects": [ { "name": "Next" } ] })");
  EXPECT_TRUE(a.expired()) << "the cycle kept the old scene's parts alive";
  EXPECT_TRUE(b.expired());
}

// ---- reparenting ------------------------------------------------------------------------------

// Where an object sits before and after a move: a root of the scene, under an active parent, or
// under an inactive one.
enum class Spot { Root, OnParent, OffParent };

struct ReparentCase {
  const char* name;
  Spot from;
  Spot to;
  // An empty list would mean that the move goes unnoticed by the part.
  V expected;  // the mover's calls from the move through the next frame
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of ReparentCase.
inline void PrintTo(const ReparentCase& c, std::ostream* os) { *os << c.name; }

class ReparentTable : public Lifecycle, public ::testing::WithParamInterface<ReparentCase> {
 protected:
  // Turns a spot into the argument for SetParent, where null stands for the root. The pointers own
  // nothing; On and Off stay in the world for the whole test.
  SceneObject* At(Spot s) {
    switch (s) {
      case Spot::Root: return nullptr;
      case Spot::OnParent: return world->Find("On").Get();
      case Spot::OffParent: return world->Find("Off").Get();
    }
    return nullptr;
  }
  // The mover starts in just one of the three places, so the first path that resolves is the right
  // one. The empty Ref at the end is what the test's ASSERT_TRUE catches.
  Ref<SceneObject> Mover() {
    for (const char* path : {"M", "On/M", "Off/M"})
      if (auto m = world->Find(path)) return m;
    return {};
  }
};

TEST_P(ReparentTable, MovesRunTheLifecycleOfTheNewPlace) {
  const auto& c = GetParam();
  std::string mover = Obj("M", "m");
  // Both parents are in the scene in every case, so any target exists; the mover's JSON is placed
  // under a parent just when the case starts there.
  auto parent = [&](const char* name, bool active, Spot here) {
    return R"({ "name": ")" + std::string(name) + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "children": [ )" + (c.from == here ? mover : "") + " ] }";
  };
  LoadJson(R"({ "objects": [ )" + parent("On", true, Spot::OnParent) + "," + parent("Off", false, Spot::OffParent) +
           (c.from == Spot::Root ? "," + mover : "") + " ] }");
  Step();
  Take();
  auto m = Mover();
  ASSERT_TRUE(m);
  // The position is set before the move so that it can be compared with the one after it.
  m->SetPosition({2, 3, 0});
  m->SetParent(At(c.to));
  Step();
  EXPECT_EQ(Take(), c.expected) << c.name;

  EXPECT_EQ(m->Parent(), At(c.to));
  EXPECT_NEAR(m->Position().x, 2, 1e-5) << "the move keeps the world position";
  int listedAsRoot = 0;
  // The comparison adds 0 or 1, so a root entered twice would give 2 and a child left in the list
  // would give 1.
  for (auto& r : world->RootObjects()) listedAsRoot += r == m;
  EXPECT_EQ(listedAsRoot, c.to == Spot::Root ? 1 : 0) << "a root is listed once, a child never";
  EXPECT_TRUE(m) << "still part of the world";
}

// The six rows are all the moves between two different spots. Hooks follow the change in activity:
// active to active adds none, active to inactive adds Disabled, and inactive to active adds
// Created, Enabled and Started, since the mover had never been active before.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReparentTable,
    ::testing::Values(
        ReparentCase{"root under an active parent: one update a frame, as before",
                     Spot::Root,
                     Spot::OnParent,
                     {"m:FrameUpdate", "m:LateFrameUpdate"}},
        ReparentCase{"root under an inactive parent: disabled at once", Spot::Root, Spot::OffParent, {"m:Disabled"}},
        ReparentCase{"active child to the root: stays in the world and keeps updating",
                     Spot::OnParent,
                     Spot::Root,
                     {"m:FrameUpdate", "m:LateFrameUpdate"}},
        ReparentCase{
            "active child under an inactive parent: disabled", Spot::OnParent, Spot::OffParent, {"m:Disabled"}},
        ReparentCase{"never-active child to the root: created, enabled, started",
                     Spot::OffParent,
                     Spot::Root,
                     {"m:Created", "m:Enabled", "m:Started", "m:FrameUpdate", "m:LateFrameUpdate"}},
        ReparentCase{"never-active child under an active parent: created, enabled, started",
                     Spot::OffParent,
                     Spot::OnParent,
                     {"m:Created", "m:Enabled", "m:Started", "m:FrameUpdate", "m:LateFrameUpdate"}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(Lifecycle, ObjectWithItsOwnFlagOffGetsNoCallsFromAMove) {
  LoadJson(R"({ "objects": [ { "name": "Off", "active": false }, )" + Obj("M", "m", false) + " ] }");
  Step();
  Take();
  auto m = world->Find("M");
  // Under an inactive parent and back to the root: neither changes M's effective state, because
  // its own flag keeps it inactive throughout.
  m->SetParent(world->Find("Off").Get());
  m->SetParent(nullptr);
  Step();
  EXPECT_TRUE(Take().empty());
  m->SetActive(true);
  EXPECT_EQ(Take(), (V{"m:Created", "m:Enabled"}));
}

TEST_F(Lifecycle, ReparentingCarriesObjectsAcrossSceneLoads) {
  LoadJson(R"({ "objects": [ { "name": "Keep" }, )" + Obj("ToKeep", "tokeep") + R"(, { "name": "Scene" } ] })");
  Ref<SceneObject> keep = world->Find("Keep");
  world->KeepOnLoad(*keep);
  // The parent is a survivor, so the child leaves the scene it was loaded with and is no longer
  // removed by the next load.
  world->Find("ToKeep")->SetParent(keep.Get());  // a scene object joins a survivor
  LoadJson(R"({ "objects": [ { "name": "Scene2" } ] })");
  Step();
  Take();
  ASSERT_TRUE(world->Find("Keep/ToKeep")) << "it crossed the load with its new parent";

  auto moved = world->Find("Keep/ToKeep");
  moved->SetParent(world->Find("Scene2").Get());  // and back into the active scene
  LoadJson(R"({ "objects": [ { "name": "Scene3" } ] })");
  EXPECT_EQ(Take(), (V{"tokeep:Disabled", "tokeep:Removed"})) << "it leaves with the scene it joined";
  EXPECT_FALSE(moved);
}

TEST_F(Lifecycle, SurvivorMovedUnderASceneObjectLeavesWithThatScene) {
  LoadJson(R"({ "objects": [ )" + Obj("Keep", "keep") + R"(, { "name": "Scene" } ] })");
  Ref<SceneObject> keep = world->Find("Keep");
  world->KeepOnLoad(*keep);
  keep->SetParent(world->Find("Scene").Get());
  EXPECT_TRUE(world->PersistentObjects().empty()) << "a survivor is a root; a child goes where its parent goes";
  // Drops the hooks of the first load, so that the list below holds just the unload.
  Take();
  LoadJson(R"({ "objects": [ { "name": "Next" } ] })");
  EXPECT_EQ(Take(), (V{"keep:Disabled", "keep:Removed"}));
}

// Moves an object during its own frame update, as a game part that picks something up would.
class MoveDuringUpdate : public Behaviour {
 public:
  Ref<SceneObject> what;
  Ref<SceneObject> to;
  static void Describe(TypeBuilder<MoveDuringUpdate>& t) {
    t.Field("what", &MoveDuringUpdate::what).Field("to", &MoveDuringUpdate::to);
  }
  void FrameUpdate() override {
    // An empty target gives null, which moves the object to the root. That is how the JSON null in
    // the test brings an object out.
    if (what) what->SetParent(to.Get());
    // Clearing the reference makes the move happen once; without it the part would repeat it every
    // frame.
    what = {};
  }
};

TEST_F(Lifecycle, MoveDuringAFrameTakesEffectForTheRestOfThatFrame) {
  if (!TypeRegistry::Instance().Find("TestMoveDuringUpdate"))
    TypeRegistry::Instance().Register<MoveDuringUpdate>("TestMoveDuringUpdate");
  // The mover runs first; the object it sends under the inactive parent must not update after
  // it in the same frame, and the one it brings out must wait for the next frame to start.
  LoadJson(R"({ "objects": [
    { "name": "Mover", "components": [
        { "type": "TestMoveDuringUpdate", "what": { "ref": "Out" }, "to": { "ref": "Off" } },
        { "type": "TestMoveDuringUpdate", "what": { "ref": "Off/In" }, "to": null } ] },
    )" + Obj("Out", "out") +
           R"(,
    { "name": "Off", "active": false, "children": [ )" +
           Obj("In", "in") + R"( ] } ] })");
  Take();
  Step();
  // Started runs for everything before the first update, so Out is started and then sent away by
  // the mover before its own update comes. In is created and enabled on the spot, but neither
  // starts nor updates in this frame.
  EXPECT_EQ(Take(), (V{"out:Started", "out:Disabled", "in:Created", "in:Enabled"}));
  Step();
  EXPECT_EQ(Take(), (V{"in:Started", "in:FrameUpdate", "in:LateFrameUpdate"}));
}

TEST_F(Lifecycle, MovingUnderItselfIsRefusedAndChangesNothing) {
  LoadJson(R"({ "objects": [ { "name": "A", "children": [ { "name": "B", "children": [ { "name": "C" } ] } ] } ] })");
  auto a = world->Find("A");
  // The object itself, its child and its grandchild: each would close a loop in the tree.
  for (const char* target : {"A", "A/B", "A/B/C"}) {
    SceneObject* under = world->Find(target).Get();
#ifdef NDEBUG
    // With NDEBUG the assertion does not throw, so the call must come back having done nothing;
    // the checks below are the same for both builds.
    a->SetParent(under);
#else
    EXPECT_THROW(a->SetParent(under), AssertionFailure) << target;
#endif
    EXPECT_EQ(a->Parent(), nullptr) << target;
    EXPECT_TRUE(world->Find("A/B/C")) << target;
    EXPECT_EQ(world->RootObjects().size(), 1u) << target;
  }
}

}  // namespace
}  // namespace dw::test
