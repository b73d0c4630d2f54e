// Physics: contact callbacks per pair kind, ray queries, taps, fixed steps on scaled time, and
// objects that leave the world while touching something.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Fixture.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Layers.h"
#include "platform/Physics.h"
#include "platform/PhysicsSystem.h"
#include "platform/Sprite.h"
#include "platform/Time.h"

namespace dw::test {
namespace {

// Drives small JSON scenes through the world frame by frame and checks two things: the lines that
// ContactLogger parts write to the log, and the answers of direct Physics calls. A test usually
// loads a scene, steps once or twice so that its colliders are in the physics world, changes
// something, steps again, then compares. ContactLines drains the log as it reads, so each
// comparison covers just what happened since the previous one, and its order counts.
class PhysicsTest : public WorldTest {
 protected:
  // Log lines written by ContactLogger parts (everything else filtered out).
  std::vector<std::string> ContactLines() {
    std::vector<std::string> out;
    for (auto& l : log.Lines())
      if (l.find("Entered") != std::string::npos || l.find("Exited") != std::string::npos ||
          l.find("Tapped") != std::string::npos)
        out.push_back(l);
    // Clears the whole log, not just the lines returned. A test that also wants to check other
    // messages has to look at them before calling this.
    log.Clear();
    return out;
  }
  // Looks the object up by path on each call, so tests need not hold a reference across steps in
  // which objects come and go.
  SceneObject& Obj(const char* path) {
    auto r = world->Find(path);
    EXPECT_TRUE(r) << path;
    return *r;
  }
};

// ---- contacts ------------------------------------------------------------------------------

struct PairCase {
  // Becomes the end of the generated test's name, so it may hold only letters, digits and
  // underscores, and must differ from the other rows of its table.
  const char* name;
  // One or more JSON components with commas between them but no brackets and no trailing comma:
  // the test splices the text into an array and adds a comma and the logger after it.
  const char* moverParts;   // components of the moving object besides its logger
  const char* targetParts;  // components of the object it passes over
  // The exact lines in the order they must be logged, the mover's side first. Both lists empty
  // means that the pair must never report anything.
  std::vector<std::string> enter, exit;
};
// GoogleTest finds this overload by argument lookup and prints the row's name in failure messages;
// without it a struct is shown as raw bytes.
inline void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

// PhysicsTest already brings the fixture, so the parameter comes in through WithParamInterface.
// TestWithParam would add a second ::testing::Test base.
class ContactPairs : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(ContactPairs, EnterWhenOverlappingExitWhenApart) {
  const PairCase& c = GetParam();
  LoadJson(std::string(R"({ "objects": [
    { "name": "mover", "position": [-5, 0], "components": [ )") +
           c.moverParts + R"(,
        { "type": "ContactLogger", "label": "mover" } ] },
    { "name": "target", "position": [0, 0], "components": [ )" +
           c.targetParts + R"(,
        { "type": "ContactLogger", "label": "target" } ] } ] })");
  Step(2);
  EXPECT_TRUE(ContactLines().empty()) << "apart: nothing yet";
  // The mover's 1-wide box now spans -0.3 to 0.7, well inside a target that reaches from -1 to 1.
  // At -5 before and at 5 later they are several units apart, so neither state hangs on a near
  // miss.
  Obj("mover").SetPosition({0.2f, 0, 0});
  Step(2);
  EXPECT_EQ(ContactLines(), c.enter);
  Step(3);
  EXPECT_TRUE(ContactLines().empty()) << "staying in contact reports nothing more";
  Obj("mover").SetPosition({5, 0, 0});
  Step(2);
  EXPECT_EQ(ContactLines(), c.exit);
}

// A Body without a bodyType is dynamic. These two give the mover the dynamic side that a contact
// needs; the two after them have no Body, so their colliders are static.
const char* kDynBox = R"({ "type": "Body" }, { "type": "BoxCollider", "size": [1, 1] })";
const char* kDynTrigger = R"({ "type": "Body" }, { "type": "BoxCollider", "size": [1, 1], "isTrigger": true })";
const char* kStaticBox = R"({ "type": "BoxCollider", "size": [2, 2] })";
const char* kStaticTrigger = R"({ "type": "CircleCollider", "radius": 1, "isTrigger": true })";

// A line reads: the listener's label, the callback, the other object's name, and whether the other
// side's collider is a trigger or solid. One trigger in the pair is enough to make both sides get
// the Trigger callbacks; the Collision ones need two solids.
INSTANTIATE_TEST_SUITE_P(
    Table, ContactPairs,
    ::testing::Values(PairCase{"TriggerTrigger",
                               kDynTrigger,
                               kStaticTrigger,
                               {"mover TriggerEntered target trigger", "target TriggerEntered mover trigger"},
                               {"mover TriggerExited target trigger", "target TriggerExited mover trigger"}},
                      PairCase{"TriggerSolid",
                               kDynTrigger,
                               kStaticBox,
                               {"mover TriggerEntered target solid", "target TriggerEntered mover trigger"},
                               {"mover TriggerExited target solid", "target TriggerExited mover trigger"}},
                      PairCase{"SolidTrigger",
                               kDynBox,
                               kStaticTrigger,
                               {"mover TriggerEntered target trigger", "target TriggerEntered mover solid"},
                               {"mover TriggerExited target trigger", "target TriggerExited mover solid"}},
                      PairCase{"SolidSolid",
                               kDynBox,
                               kStaticBox,
                               {"mover CollisionEntered target solid", "target CollisionEntered mover solid"},
                               {"mover CollisionExited target solid", "target CollisionExited mover solid"}},
                      // Box2D reports contacts only where one body is dynamic.
                      PairCase{
                          "StaticStaticNothing", R"({ "type": "BoxCollider", "isTrigger": true })", kStaticBox, {}, {}},
                      PairCase{"KinematicStaticNothing",
                               R"({ "type": "Body", "bodyType": "KINEMATIC" }, { "type": "BoxCollider" })",
                               kStaticTrigger,
                               {},
                               {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, LayersSwitchedApartDoNotTouch) {
  int ghosts = Layers::Index("Ghosts");
  // Switched before the scene loads, so the pair is apart from the first step. The wall names no
  // layer and is therefore on the default one.
  Physics::SetLayersCollide(ghosts, Layers::kDefault, false);
  LoadJson(R"({ "objects": [
    { "name": "mover", "layer": "Ghosts", "components": [ { "type": "Body" }, { "type": "BoxCollider" },
        { "type": "ContactLogger", "label": "mover" } ] },
    { "name": "wall", "components": [ { "type": "BoxCollider", "size": [2, 2] } ] } ] })");
  Step(3);
  EXPECT_TRUE(ContactLines().empty());
  // Nothing has moved: both objects have overlapped at the origin all along, so the changed
  // setting alone has to bring the contact about. The wall has no logger, hence a single line.
  Physics::SetLayersCollide(ghosts, Layers::kDefault, true);
  Step(2);
  EXPECT_EQ(ContactLines(), std::vector<std::string>{"mover CollisionEntered wall solid"});
}

// The dog has the body and a logger but no collider of its own; the head has the collider but no
// body. The expected lines hold nothing from the dog, since a contact is told to the object that
// carries the collider.
TEST_F(PhysicsTest, ChildColliderRidesItsParentsBodyAndReportsToItsOwnObject) {
  LoadJson(R"({ "objects": [
    { "name": "dog", "components": [ { "type": "Body" }, { "type": "ContactLogger", "label": "dog",
        "startVelocity": [6, 0] } ],
      "children": [ { "name": "head", "position": [0.5, 0], "components": [
          { "type": "CircleCollider", "radius": 0.2, "isTrigger": true }, { "type": "ContactLogger", "label": "head" } ] } ] },
    { "name": "keys", "position": [3, 0], "components": [ { "type": "BoxCollider", "size": [0.4, 0.4], "isTrigger": true } ] } ] })");
  // The head's centre starts at 0.5 with radius 0.2 and the keys span 2.8 to 3.2. It touches them
  // after 2.3 units, about 23 steps, and is clear after 2.9 units, about 29 steps, so both lines
  // fall within the 40 steps.
  Step(40);  // two thirds of a second at 6 units/s: the head passes over the keys at x = 3
  EXPECT_NEAR(Obj("dog").Position().x, 4.0f, 1e-3f) << "the dynamic body moves its object";
  EXPECT_EQ(ContactLines(),
            (std::vector<std::string>{"head TriggerEntered keys trigger", "head TriggerExited keys trigger"}));
}

// A collider hangs on whatever Body is above it now. Static colliders never touch each other, so
// the moving collider reports the keys only while its fixtures are on the moving body.
struct BodyChange {
  const char* name;
  // Rearranges a scene that is already running, after which the tag must be carried by a moving
  // body at 6 units/s.
  void (*change)(SceneObject& cart, SceneObject& tag);
};
inline void PrintTo(const BodyChange& c, std::ostream* os) { *os << c.name; }

class BodyAboveChanges : public PhysicsTest, public ::testing::WithParamInterface<BodyChange> {};

TEST_P(BodyAboveChanges, ColliderRidesTheBodyAboveItNow) {
  LoadJson(R"({ "objects": [
    { "name": "cart", "components": [ { "type": "Body" }, { "type": "ContactLogger", "label": "cart",
        "startVelocity": [6, 0] } ] },
    { "name": "tag", "position": [0.5, 0], "components": [
        { "type": "CircleCollider", "radius": 0.2, "isTrigger": true }, { "type": "ContactLogger", "label": "tag" } ] },
    { "name": "keys", "position": [3, 0], "components": [ { "type": "BoxCollider", "size": [0.4, 0.4], "isTrigger": true } ] } ] })");
  // Puts the tag into the world on a static body first, so that the change has to move a live
  // collider from one body to another rather than just build it right the first time.
  Step(1);
  GetParam().change(Obj("cart"), Obj("tag"));
  // The tag is clear of the keys once its centre passes 3.4 (their edge at 3.2 plus its radius).
  // Forty steps carry it 4 units from about 0.5, which leaves room to spare.
  Step(40);
  EXPECT_EQ(ContactLines(),
            (std::vector<std::string>{"tag TriggerEntered keys trigger", "tag TriggerExited keys trigger"}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BodyAboveChanges,
    ::testing::Values(BodyChange{"MovedUnderAMovingBody",
                                 [](SceneObject& cart, SceneObject& tag) { tag.SetParent(&cart); }},
                      BodyChange{"ItsObjectGetsABodyOfItsOwn",
                                 [](SceneObject& cart, SceneObject& tag) {
                                   // With the cart out of the way, the tag's own new body is all
                                   // that can move it.
                                   cart.SetActive(false);
                                   // The velocity is given straight after Add, before any step has
                                   // run with the new body, and must still hold when the steps
                                   // begin.
                                   tag.Add<Body>()->SetVelocity({6, 0});
                                 }},
                      BodyChange{"BodyAboveSwitchedOffAndOnAgain",
                                 [](SceneObject& cart, SceneObject& tag) {
                                   tag.SetParent(&cart);
                                   auto body = cart.Get<Body>();
                                   // Takes away the moving body while the tag stays the cart's
                                   // child, so the collider has no enabled body above it for the
                                   // moment.
                                   body->SetEnabled(false);
                                   // The ray's answer is not used. Without a query here, switching
                                   // off and on would both happen before physics looked again, and
                                   // the state in between would go untested.
                                   Physics::Raycast({0, 5}, {0, -1}, 1);  // the world is brought up to date between
                                   body->SetEnabled(true);
                                   // Sets the speed anew, so the test does not depend on a body
                                   // keeping its velocity while it is switched off.
                                   body->SetVelocity({6, 0});
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Game code that changes a collider's size is seen by the next query, frame after frame.
TEST_F(PhysicsTest, ResizedColliderIsQueriedWithItsNewShape) {
  LoadJson(R"({ "objects": [
    { "name": "rug", "components": [ { "type": "BoxCollider", "size": [1, 1] } ] } ] })");
  auto box = Obj("rug").Get<BoxCollider>();
  // The sizes grow, shrink and return to an earlier value. Half of 1 is 0.5, so both rays miss;
  // half of 4 is 2, so both hit; half of 2 is 1, so the ray at 0.8 hits and the one at 1.5 misses.
  for (float size : {1.0f, 4.0f, 2.0f, 4.0f}) {
    // A plain write to a public field: no setter runs, so the physics side has to notice the new
    // size by itself.
    box->size = {size, 1};
    Step(1);
    for (float x : {0.8f, 1.5f})
      EXPECT_EQ(static_cast<bool>(Physics::Raycast({x, 3}, {0, -1}, 5)), x < size / 2)
          << "size " << size << " at x " << x;
  }
}

TEST_F(PhysicsTest, DynamicBodyIsPushedOutOfAWallItWasMovedInto) {
  LoadJson(R"({ "objects": [
    { "name": "dog", "position": [-3, 0], "components": [ { "type": "Body" }, { "type": "CircleCollider", "radius": 0.5 } ] },
    { "name": "wall", "components": [ { "type": "BoxCollider", "size": [2, 4] } ] } ] })");
  Step(1);
  Obj("dog").SetPosition({-1.2f, 0, 7});  // half a unit inside the wall's left face
  Step(60);
  // Just touching the wall, the centre would lie at -1.5: the face at -1 less the radius 0.5. The
  // limit leaves 0.05 of slack because Box2D lets resting shapes overlap by a hair.
  EXPECT_LT(Obj("dog").Position().x, -1.45f) << "the solver separated them and wrote the body back";
  EXPECT_EQ(Obj("dog").Position().z, 7) << "depth is the game's, physics keeps it";
}

TEST_F(PhysicsTest, KinematicBodyMovesByItsVelocityAndPushesDynamicOnes) {
  LoadJson(R"({ "objects": [
    { "name": "pusher", "components": [ { "type": "Body", "bodyType": "KINEMATIC" }, { "type": "BoxCollider" },
        { "type": "ContactLogger", "label": "pusher", "startVelocity": [2, 0] } ] },
    { "name": "crate", "position": [2, 0], "components": [ { "type": "Body" }, { "type": "BoxCollider" } ] } ] })");
  Step(60);
  EXPECT_NEAR(Obj("pusher").Position().x, 2, 1e-3f) << "one second at 2 units/s, nothing slows it";
  // Boxes are one unit wide by default, so the gap from 0.5 to 1.5 closes after half a second. The
  // remaining half second pushes the crate by about one unit, from 2 to roughly 3.
  EXPECT_GT(Obj("crate").Position().x, 2.9f) << "the crate was pushed along";
}

// ---- fixed steps and time scale -----------------------------------------------------------

TEST_F(PhysicsTest, StepsFollowScaledTimeAndStopAtScaleZero) {
  LoadJson(R"({ "objects": [
    { "name": "ball", "components": [ { "type": "Body" }, { "type": "CircleCollider" },
        { "type": "ContactLogger", "startVelocity": [1, 0] } ] } ] })");
  auto* phys = PhysicsSystem::Current();
  ASSERT_NE(phys, nullptr);
  // One ordinary frame first, so that the ball has its start velocity and the step count and
  // position below are a running baseline.
  Step(1);
  long steps = phys->StepCount();
  float x = Obj("ball").Position().x;

  Time::SetScale(0);
  Step(30);
  EXPECT_EQ(phys->StepCount(), steps) << "no steps at time scale 0";
  // Exact equality is right here: without a step nothing is computed that could round differently.
  EXPECT_EQ(Obj("ball").Position().x, x) << "nothing moves at time scale 0";

  Time::SetScale(1);
  // Ten frames of 1/30 s make a third of a second, which is 20 steps and, at 1 unit/s, a third of
  // a unit.
  Step(10, 1.0f / 30.0f);
  EXPECT_EQ(phys->StepCount(), steps + 20) << "a 1/30 s frame is two 1/60 s steps";
  EXPECT_NEAR(Obj("ball").Position().x, x + 10.0f / 30.0f, 1e-3f);

  Time::SetScale(0.5f);
  Step(10);
  // Ten frames of 1/60 s at half speed add up to 5 steps, 25 with the 20 before. A frame too short
  // for a whole step must carry its time over to the next, or the count would stay at 20.
  EXPECT_EQ(phys->StepCount(), steps + 25) << "half speed: a step every other frame";
}

// ---- ray queries ---------------------------------------------------------------------------

struct RayCase {
  const char* name;
  Vec2 origin, dir;
  // Measured in world units whatever the length of dir: a direction of {10, 0} gives the same hit
  // as {1, 0}.
  float distance;
  std::vector<const char*> layers;  // empty: the default mask
  const char* hitObject;            // nullptr: no hit
  float hitX, hitDistance;
};
inline void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class Rays : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(Rays, FirstHitOnTheWantedLayers) {
  const RayCase& c = GetParam();
  // "far" comes first in the scene so that nearest-first cannot be an accident of order.
  LoadJson(R"({ "objects": [
    { "name": "far", "position": [6, 0], "components": [ { "type": "BoxCollider", "size": [1, 4] } ] },
    { "name": "near", "position": [3, 0], "components": [ { "type": "BoxCollider", "size": [1, 4] } ] },
    { "name": "ghost", "layer": "Ghosts", "position": [1.5, 0], "components": [ { "type": "BoxCollider" } ] },
    { "name": "zone", "layer": "Zones", "position": [-3, 0], "components": [ { "type": "CircleCollider",
        "radius": 1, "isTrigger": true } ] },
    { "name": "room", "layer": "Rooms", "components": [ { "type": "BoxCollider", "size": [1, 1], "isTrigger": true } ] },
    { "name": "fence", "position": [0, -2], "components": [ { "type": "EdgeCollider", "points": [[-5, 0], [5, 0]] } ] },
    { "name": "asleep", "active": false, "position": [-1.5, 0], "components": [ { "type": "BoxCollider" } ] } ] })");
  // Leaves the ghost's and the room's layers out of the default mask, so a row without layers must
  // pass the ghost at x 1 and reach the near box at 2.5.
  Physics::SetDefaultMask(Layers::Mask({"Default"}));
  std::optional<RayHit> hit;
  if (c.layers.empty()) {
    hit = Physics::Raycast(c.origin, c.dir, c.distance);
  } else {
    uint32_t mask = 0;
    for (auto* l : c.layers) mask |= Layers::Mask({l});
    hit = Physics::Raycast(c.origin, c.dir, c.distance, mask);
  }
  if (!c.hitObject) {
    EXPECT_FALSE(hit) << (hit ? hit->object->Name() : "");
    return;
  }
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->Name(), c.hitObject);
  // Compares addresses: the collider in the answer has to sit on the very object that is reported,
  // not on one of the same name.
  EXPECT_EQ(&hit->collider->Object(), hit->object.Get());
  EXPECT_NEAR(hit->point.x, c.hitX, 1e-3f);
  EXPECT_NEAR(hit->distance, c.hitDistance, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Rays,
    ::testing::Values(
        RayCase{"NearestFirst", {0, 0}, {1, 0}, 20, {"Default"}, "near", 2.5f, 2.5f},
        RayCase{"DefaultMaskWhenNoneGiven", {0, 0}, {1, 0}, 20, {}, "near", 2.5f, 2.5f},
        RayCase{"OtherLayerSeenWhenAsked", {0, 0}, {1, 0}, 20, {"Default", "Ghosts"}, "ghost", 1.0f, 1.0f},
        RayCase{"TooShort", {0, 0}, {1, 0}, 2, {"Default"}, nullptr, 0, 0},
        RayCase{"DirectionNeedNotBeUnit", {0, 0}, {10, 0}, 20, {"Default"}, "near", 2.5f, 2.5f},
        RayCase{"OriginInsideIsHitAtTheOrigin", {3.2f, 1}, {1, 0}, 20, {"Default"}, "near", 3.2f, 0},
        RayCase{"OriginInsideTriggerCounts", {0.2f, 0}, {1, 0}, 20, {"Rooms", "Default"}, "room", 0.2f, 0},
        RayCase{"OriginInsideOnlyOnMaskedLayers", {0.2f, 0}, {1, 0}, 20, {"Default"}, "near", 2.5f, 2.3f},
        RayCase{"TriggersAreHitAlongTheRay", {0, 0}, {-1, 0}, 20, {"Zones"}, "zone", -2.0f, 2.0f},
        RayCase{"InactiveObjectsAreNotInTheWorld", {0, 0}, {-1, 0}, 20, {"Default"}, nullptr, 0, 0},
        RayCase{"EdgeChain", {1, 0}, {0, -1}, 5, {"Default"}, "fence", 1.0f, 2.0f},
        RayCase{"ZeroDirectionOnlyTestsTheOrigin", {0, 0}, {0, 0}, 5, {"Default"}, nullptr, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, QueriesSeeObjectsWhereGameCodeMovedThem) {
  LoadJson(R"({ "objects": [
    { "name": "door", "position": [3, 0], "components": [ { "type": "BoxCollider" } ] },
    { "name": "npc", "position": [0, 5], "components": [ { "type": "Body" }, { "type": "BoxCollider" } ] } ] })");
  Step(1);
  // Both moves come after the last step and no step follows, so the query itself has to bring the
  // colliders up to date. The npc's near side is then at 1.5 and the door's at 4.5; a stale door
  // would answer at 2.5.
  Obj("door").SetPosition({5, 0, 0});
  Obj("npc").SetPosition({2, 0, 0});
  auto hit = Physics::Raycast({0, 0}, {1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->Name(), "npc") << "moved this frame, before any step";
  // Switching an object off must also take effect for the very next query, without a frame in
  // between.
  Obj("npc").SetActive(false);
  hit = Physics::Raycast({0, 0}, {1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->Name(), "door");
  EXPECT_NEAR(hit->point.x, 4.5f, 1e-3f);
}

// A walker's boxes: only solid colliders that never move, on the asked layers, where they are now.
TEST_F(PhysicsTest, BoxesTouchOnlyFixedSolidCollidersOnTheMask) {
  LoadJson(R"({ "objects": [
    { "name": "wall", "components": [ { "type": "BoxCollider", "size": [2, 2] } ] },
    { "name": "crate", "position": [10, 0], "components": [ { "type": "Body" }, { "type": "BoxCollider" } ] },
    { "name": "zone", "position": [20, 0], "components": [ { "type": "CircleCollider", "radius": 1, "isTrigger": true } ] },
    { "name": "ghost", "layer": "Ghosts", "position": [30, 0], "components": [ { "type": "BoxCollider" } ] },
    { "name": "asleep", "active": false, "position": [40, 0], "components": [ { "type": "BoxCollider" } ] },
    { "name": "door", "position": [50, 0], "components": [ { "type": "BoxCollider" } ] } ] })");
  Step(1);
  Obj("door").SetPosition({60, 0, 0});  // by game code, after the last step
  const float inf = std::numeric_limits<float>::infinity();
  const std::pair<const char*, Vec2> boxes[] = {
      {"on the wall", {0, 0}},
      {"overlapping the wall's side", {1.2f, 0}},
      {"clear of the wall", {1.5f, 0}},
      {"on a body that moves", {10, 0}},
      {"in a trigger", {20, 0}},
      {"on another layer", {30, 0}},
      {"on a switched-off object", {40, 0}},
      {"where the door was", {50, 0}},
      {"where the door is now", {60, 0}},
      {"at no finite place", {inf, 0}},
  };
  // Matches the boxes above by position, so a row added to one list needs its answer at the same
  // place in the other.
  const bool want[] = {true, true, false, false, false, false, false, false, true, false};
  std::vector<Vec2> centers;
  for (auto& [what, at] : boxes) centers.push_back(at);
  const uint32_t walls = Layers::Mask({"Default"});
  // The second argument is half the box's size: the box at 1.2 reaches back to 0.95, inside the
  // wall's side at 1, while the one at 1.5 ends at 1.25 and is clear.
  const std::vector<bool> got = Physics::BoxesTouchFixed(centers, {0.25f, 0.25f}, walls);
  ASSERT_EQ(got.size(), centers.size());
  for (size_t i = 0; i < centers.size(); ++i) EXPECT_EQ(got[i], want[i]) << boxes[i].first;
  const std::vector<bool> flat = Physics::BoxesTouchFixed(centers, {0, 0.25f}, walls);
  EXPECT_EQ(flat, std::vector<bool>(centers.size(), false)) << "a box with no width touches nothing";
}

// ---- values physics cannot take ----------------------------------------------------------
// Each field is checked at load, but scales multiply down a tree and game code moves objects and
// asks questions with computed values: none of it may reach Box2D, which aborts on non-finite input.

TEST_F(PhysicsTest, ShapesBeyondTheWorldAreLeftOutWithOneLine) {
  // Ten levels of scale 1000 make the bottom box 1e30 wide: finite in the file, not in physics.
  std::string tree = R"({ "name": "wall", "components": [ { "type": "BoxCollider" } ] })";
  // Each round wraps the tree in one more parent. The product 1e30 still fits in a float, so a
  // check for infinity alone would not catch it.
  for (int i = 0; i < 10; ++i) tree = R"({ "name": "s", "scale": 1000, "children": [ )" + tree + " ] }";
  LoadJson(R"({ "objects": [ )" + tree + " ] }");
  Step(3);
  // Three frames have run by now, yet the message may appear only once, not once a frame.
  EXPECT_EQ(log.CountStartingWith("BoxCollider on 's/s/s/s/s/s/s/s/s/s/wall' lies outside the physics world"), 1);
  EXPECT_FALSE(Physics::Raycast({-5, 0}, {1, 0}, 10));
}

TEST_F(PhysicsTest, NonFiniteMovesAndQueriesAreIgnored) {
  LoadJson(R"({ "objects": [
    { "name": "door", "position": [3, 0], "components": [ { "type": "BoxCollider" } ] },
    { "name": "npc", "components": [ { "type": "Body", "bodyType": "KINEMATIC" }, { "type": "BoxCollider" } ] } ] })");
  Step(1);
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  // Position and velocity are both spoiled before stepping; getting through the two frames at all
  // is part of the test, since Box2D would abort on such values.
  Obj("npc").SetPosition({inf, nan, 0});
  Obj("npc").Get<Body>()->SetVelocity({nan, inf});
  Step(2);
  // Each of the three queries has one bad argument, in turn the origin, the direction and the
  // distance, so no check can hide behind another.
  EXPECT_FALSE(Physics::Raycast({inf, 0}, {1, 0}, 10));
  EXPECT_FALSE(Physics::Raycast({0, 0}, {nan, 0}, 10));
  EXPECT_FALSE(Physics::Raycast({0, 0}, {1, 0}, inf));
  auto hit = Physics::Raycast({3, -5}, {0, 1}, 10);
  ASSERT_TRUE(hit) << "ordinary queries still work";
  EXPECT_EQ(hit->object->Name(), "door");
}

// On a body whose position is ordinary, so only the velocity's own check stands between the
// value and Box2D: a bad velocity leaves the one it had.
TEST_F(PhysicsTest, AVelocityPhysicsCannotTakeIsIgnoredOnABodyWhereverItIs) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  // The first two values are finite, so a test for NaN and infinity alone would let them through:
  // the size has to be checked as well.
  const std::pair<const char*, Vec2> bad[] = {
      {"far beyond the world", {1e30f, 0}}, {"negative, far beyond", {0, -1e30f}},
      {"not a number", {nan, 0}},           {"infinite", {inf, -inf}},
      {"one part bad", {1, nan}},
  };
  for (const auto& [name, v] : bad) {
    SCOPED_TRACE(name);
    LoadJson(R"({ "objects": [
      { "name": "npc", "position": [2, 1], "components": [ { "type": "Body", "bodyType": "KINEMATIC" },
          { "type": "BoxCollider" } ] } ] })");
    Step(1);
    auto body = Obj("npc").Get<Body>();
    // A known good velocity goes in first, so there is something to keep when the next call is
    // refused.
    body->SetVelocity({1, 0});
    body->SetVelocity(v);
    // Checked before any step, so a failure points to the setter and not to the movement that
    // follows.
    ASSERT_EQ(PhysicsSystem::Current()->VelocityOf(*body), (Vec2{1, 0}));
    Step(60, PhysicsSystem::kStep);
    Vec3 at = Obj("npc").Position();
    EXPECT_NEAR(at.x, 3, 1e-3f) << "one second at the velocity it had";
    EXPECT_FLOAT_EQ(at.y, 1);
  }
}

// ---- leaving the world mid-contact ----------------------------------------------------------

TEST_F(PhysicsTest, DeactivatedObjectLeavesAndReentersTheWorld) {
  LoadJson(R"({ "objects": [
    { "name": "dog", "components": [ { "type": "Body" }, { "type": "CircleCollider", "radius": 0.3 },
        { "type": "ContactLogger", "label": "dog" } ] },
    { "name": "bed", "components": [ { "type": "BoxCollider", "size": [2, 2], "isTrigger": true },
        { "type": "ContactLogger", "label": "bed" } ] } ] })");
  Step(2);
  EXPECT_EQ(ContactLines(),
            (std::vector<std::string>{"dog TriggerEntered bed trigger", "bed TriggerEntered dog solid"}));

  Obj("bed").SetActive(false);
  Step(1);
  EXPECT_EQ(ContactLines(), std::vector<std::string>{"dog TriggerExited bed trigger"})
      << "the side still in the world hears the end; the inactive side hears nothing";
  // The point lies inside the bed's box, which reaches to 1, but well outside the dog's circle of
  // radius 0.3, so the bed is all that could be hit.
  EXPECT_FALSE(Physics::Raycast({0.8f, 0.8f}, {1, 0}, 0.1f)) << "a point inside the bed finds nothing";

  Step(5);
  EXPECT_TRUE(ContactLines().empty());
  // Neither object has moved, so coming back into the world counts as a fresh contact and both
  // sides hear an entry again.
  Obj("bed").SetActive(true);
  Step(2);
  EXPECT_EQ(ContactLines(),
            (std::vector<std::string>{"dog TriggerEntered bed trigger", "bed TriggerEntered dog solid"}));
}

TEST_F(PhysicsTest, RemovalMidContactEndsTheContactWithoutCallingTheRemoved) {
  LoadJson(R"({ "objects": [
    { "name": "dog", "components": [ { "type": "Body" }, { "type": "CircleCollider", "radius": 0.3 },
        { "type": "ContactLogger", "label": "dog" } ] },
    { "name": "keys", "components": [ { "type": "BoxCollider", "size": [1, 1], "isTrigger": true },
        { "type": "ContactLogger", "label": "keys" } ] },
    { "name": "iris", "position": [0.5, 0], "components": [ { "type": "Body" }, { "type": "BoxCollider" },
        { "type": "ContactLogger", "label": "iris" } ] } ] })");
  Step(2);
  // Throws away the entry lines, so that what is compared later holds just the endings.
  ContactLines();
  Ref<SceneObject> keys = world->Find("keys");
  world->Destroy(*keys);
  world->Destroy(*world->Find("iris"));
  Step(2);
  auto lines = ContactLines();
  // The keys and iris overlap each other as well, but both are being removed, so the dog is the
  // one listener left. It hears the endings in the order in which the objects were destroyed.
  EXPECT_EQ(lines, (std::vector<std::string>{"dog TriggerExited keys trigger", "dog CollisionExited iris solid"}));
  // The Ref turns empty once its object is destroyed, so holding one does not keep the object in
  // being.
  EXPECT_FALSE(keys) << "gone";
  Step(10);
  EXPECT_TRUE(ContactLines().empty());
}

TEST_F(PhysicsTest, RemovingTheBodyLeavesItsCollidersStatic) {
  LoadJson(R"({ "objects": [
    { "name": "crate", "components": [ { "type": "Body" }, { "type": "BoxCollider" },
        { "type": "ContactLogger", "startVelocity": [3, 0] } ] } ] })");
  Step(10);
  float x = Obj("crate").Position().x;
  EXPECT_GT(x, 0.3f);
  // Destroys the Body part alone; the object, its collider and its logger stay.
  world->Destroy(*Obj("crate").Get<Body>());
  Step(1);  // removal happens at the end of this frame
  // Read again because the crate may still have moved during the frame in which its body was
  // removed.
  x = Obj("crate").Position().x;
  Step(10);
  EXPECT_EQ(Obj("crate").Position().x, x);
  auto hit = Physics::Raycast({x, 3}, {0, -1}, 5);
  ASSERT_TRUE(hit) << "its collider stayed in the world on a static body";
  EXPECT_EQ(hit->object->Name(), "crate");
}

TEST_F(PhysicsTest, ContactCallbackThatHidesTheOtherSideEndsTheContactAtOnce) {
  // The item-taking pattern: on contact the NPC hides the item; the item's contact must end too.
  struct Taker : Behaviour {
    void CollisionEntered(const Contact& c) override {
      Log::Write("taker takes " + c.object->Name());
      // Switches the other object off from inside the callback, while the contact is still being
      // delivered to the parts on both sides.
      c.object->SetActive(false);
    }
  };
  LoadJson(R"({ "objects": [
    { "name": "item", "components": [ { "type": "Body" }, { "type": "BoxCollider" },
        { "type": "ContactLogger", "label": "item" } ] },
    { "name": "npc", "position": [0.5, 0], "components": [ { "type": "BoxCollider" },
        { "type": "ContactLogger", "label": "npc" } ] } ] })");
  // Added after loading, so it comes after the npc's logger among its parts; that is why the
  // logger's entry line stands before the taker's own.
  Obj("npc").Add<Taker>();
  Step(2);
  // The item's parts hear the contact first (it came into the world first), then the npc's in
  // their order; the item, hidden by then, hears nothing of the end.
  std::vector<std::string> expected = {"item CollisionEntered npc solid", "npc CollisionEntered item solid",
                                       "taker takes item", "npc CollisionExited item solid"};
  std::vector<std::string> got;
  // Filters the log by hand because ContactLines would drop the taker's line, whose place between
  // the entry and the exit is what matters here.
  for (auto& l : log.Lines())
    if (l.rfind("item ", 0) == 0 || l.rfind("npc ", 0) == 0 || l.rfind("taker", 0) == 0) got.push_back(l);
  EXPECT_EQ(got, expected);
}

// ---- taps ----------------------------------------------------------------------------------

TEST_F(PhysicsTest, TapGoesToTheTopmostColliderUnderThePointer) {
  LoadJson(R"({ "objects": [
    { "name": "room", "components": [ { "type": "BoxCollider", "size": [10, 10], "isTrigger": true },
        { "type": "ContactLogger", "label": "room" } ] },
    { "name": "rug", "position": [0, 0, 2], "components": [ { "type": "BoxCollider", "size": [4, 2] },
        { "type": "ContactLogger", "label": "rug" } ] },
    { "name": "ball", "position": [1, 0, 0], "components": [ { "type": "CircleCollider", "radius": 0.5 },
        { "type": "ContactLogger", "label": "ball" } ] },
    { "name": "keys", "position": [1, 0, 1], "components": [ { "type": "CircleCollider", "radius": 0.5 },
        { "type": "ContactLogger", "label": "keys" } ] } ] })");
  // The scene file has no camera, and the taps below need one to turn world points into screen
  // points.
  auto cam = std::make_shared<SceneObject>("Camera");
  cam->Add<Camera>();
  world->AddRoot(cam);
  // Sprites decide what is on top; objects without one lie below every sprite.
  Obj("rug").Add<Sprite>()->sortingOrder = 1;
  // Ball and keys share an order on purpose, so that depth must decide between them: the ball at 0
  // beats the keys at 1.
  Obj("ball").Add<Sprite>()->sortingOrder = 3;
  Obj("keys").Add<Sprite>()->sortingOrder = 3;

  struct Case {
    Vec2 world;
    const char* tapped;  // nullptr: nothing
  };
  // At (1, 0) all four colliders overlap. At (-1.5, 0) the rug lies over the room although the
  // room has the lower depth, so sorting order outranks depth. (-4, 4) is in the room alone, and
  // (7, 0) is outside its edge at 5.
  for (Case c : {Case{{1, 0}, "ball Tapped"}, Case{{-1.5f, 0}, "rug Tapped"}, Case{{-4, 4}, "room Tapped"},
                 Case{{7, 0}, nullptr}}) {
    auto screen = Camera::Main()->WorldToScreen(c.world);
    // The press and the release get a frame each, as from a real pointer, and the tap has to be
    // reported by the end of the second one.
    Input::BeginFrame();
    Time::BeginFrame(1.0f / 60);
    Input::PointerDown(screen);
    world->Frame();
    Input::BeginFrame();
    Input::PointerUp();
    world->Frame();
    // Draining here in every round keeps one case's tap from showing up in the next.
    auto lines = ContactLines();
    if (c.tapped)
      EXPECT_EQ(lines, std::vector<std::string>{c.tapped}) << c.world.x << "," << c.world.y;
    else
      EXPECT_TRUE(lines.empty()) << lines.front();
  }
  // Same sorting order: the lower depth (nearer the viewer) is on top.
  EXPECT_EQ(PhysicsSystem::Current()->CollidersAt({1, 0}, 0xFFFFFFFFu).front()->Object().Name(), "ball");
}

}  // namespace
}  // namespace dw::test
