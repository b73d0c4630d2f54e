// The shared walking: visited memory, leg timing and stepping, lingering at nodes, the leave
// walk, and the time scale, under fixed frame times.
#include <gtest/gtest.h>

#include "NpcFixture.h"
#include "PathWalkerTest.h"
#include "platform/Animation.h"
#include "platform/Time.h"

namespace dw::test {
namespace {

using ATTR = PathNode::ATTR;
using STATES = PathWalkerTest::STATES;

class WalkingTest : public NpcTest {
 protected:
  std::vector<std::string> Visited(const NpcWalker& w) {
    std::vector<std::string> out;
    for (auto& n : w.visitedNodeList) out.push_back(NameOf(n));
    return out;
  }
};

TEST_F(WalkingTest, VisitedListKeepsTheNewestFirstAndForgetsTheOldest) {
  BuildGraph({{"A", {0, 0, 0}, {}},
              {"B", {1, 0, 0}, {}},
              {"C", {2, 0, 0}, {}},
              {"D", {3, 0, 0}, {}},
              {"E", {4, 0, 0}, {}},
              {"F", {5, 0, 0}, {}}});
  NpcWalker five;
  for (auto n : {"A", "B", "C", "D", "E", "F"}) five.AddNewVisitedNode(N(n));
  EXPECT_EQ(Visited(five), (std::vector<std::string>{"F", "E", "D", "C", "B"}));
  five.ClearVisitedNodes();
  EXPECT_EQ(Visited(five), (std::vector<std::string>(5, "none")));

  NpcWalker one;
  one.visitedNodeList.resize(1);
  one.AddNewVisitedNode(N("A"));
  one.AddNewVisitedNode(N("B"));
  EXPECT_EQ(Visited(one), (std::vector<std::string>{"B"}));

  NpcWalker none;  // a scene may give no memory at all
  none.visitedNodeList.clear();
  none.AddNewVisitedNode(N("A"));
  EXPECT_TRUE(none.visitedNodeList.empty());
}

// One leg driven by hand: the character's state time is the frames' summed delta.
struct Leg {
  int frames = 0;
  bool ended = false;
};
Leg RunLeg(NpcWalker& w, float dt, int maxFrames) {
  Leg leg;
  float t = 0;
  while (leg.frames < maxFrames) {
    Time::BeginFrame(dt);
    t += Time::Delta();
    ++leg.frames;
    if (w.WalkStep(t)) {
      leg.ended = true;
      break;
    }
  }
  return leg;
}

TEST_F(WalkingTest, LegIsTimedByDistanceOverSpeedAndEndsNearTheNodeOrWhenTimeRunsOut) {
  struct Case {
    const char* label;
    Vec3 target;
    float dt;
    float walkTime;
    int framesToEnd;  // frame at which WalkStep reports the end
    Vec3 endPos;      // where the character stands then (it is not snapped onto the node)
  };
  const Case cases[] = {
      // 6.03 units at 3 u/s: 120 moving frames, the 121st finds it within 0.05.
      {"along x at 60 fps", {6.03f, 0, 0}, 1.0f / 60, 2.01f, 121, {6, 0, 0}},
      // The depth counts in the time budget but the step moves only x and y.
      {"depth in the budget", {0, 3, 5.196152f}, 0.1f, 2.0f, 11, {0, 3, 0}},
      // 0.9 units per frame overshoot the 0.05 radius; the 2 s budget ends the leg.
      {"overshooting at a low frame rate", {6, 0, 0}, 0.3f, 2.0f, 7, {5.4f, 0, 0}},
      {"already there", {0.04f, 0, 0}, 1.0f / 60, 0.04f / 3, 1, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto obj = std::make_shared<SceneObject>("W");
    auto w = obj->Add<NpcWalker>();
    world->AddRoot(obj);
    w->targetMovePos = c.target;
    w->BeginLeg();
    EXPECT_NEAR(w->walkTime, c.walkTime, 1e-4);
    Leg leg = RunLeg(*w, c.dt, 1000);
    EXPECT_TRUE(leg.ended);
    EXPECT_EQ(leg.frames, c.framesToEnd);
    Vec3 p = obj->Position();
    EXPECT_NEAR(p.x, c.endPos.x, 0.05f);
    EXPECT_NEAR(p.y, c.endPos.y, 0.05f);
    EXPECT_FLOAT_EQ(p.z, 0) << "the step leaves depth to the depth rule";
  }
}

TEST_F(WalkingTest, StepMovesAtWalkSpeedTowardsTheNodeAndAStandingSpeedEndsTheLegAtOnce) {
  auto obj = std::make_shared<SceneObject>("W");
  auto w = obj->Add<NpcWalker>();
  world->AddRoot(obj);
  w->targetMovePos = {3, 4, 0};  // direction (0.6, 0.8)
  w->BeginLeg();
  Time::BeginFrame(0.5f);
  EXPECT_FALSE(w->WalkStep(0.5f));
  EXPECT_NEAR(w->moveVec.x, 0.9f, 1e-5);
  EXPECT_NEAR(w->moveVec.y, 1.2f, 1e-5);
  EXPECT_NEAR(obj->Position().x, 0.9f, 1e-5);

  w->walkSpeed = 0;  // a scene that stops a character must not leave it in a leg forever
  w->BeginLeg();
  EXPECT_FLOAT_EQ(w->walkTime, 0);
  EXPECT_TRUE(w->WalkStep(0));
}

TEST_F(WalkingTest, DepthRuleSetsDepthToHeight) {
  auto obj = std::make_shared<SceneObject>("W");
  auto w = obj->Add<NpcWalker>();
  world->AddRoot(obj);
  obj->SetPosition({2, -3.5f, 40});
  w->ApplyDepthRule();
  EXPECT_EQ(obj->Position(), (Vec3{2, -3.5f, -3.5f}));
}

TEST_F(WalkingTest, LeaveWalkGoesStraightLeftAtWalkSpeed) {
  auto obj = std::make_shared<SceneObject>("W");
  obj->SetPosition({2, 0, 0});
  auto w = obj->Add<NpcWalker>();
  world->AddRoot(obj);
  for (int i = 0; i < 180; ++i) {
    Time::BeginFrame(1.0f / 60);
    w->LeaveStep();
  }
  EXPECT_NEAR(obj->Position().x, 2 - 9, 1e-3);
  EXPECT_FLOAT_EQ(obj->Position().y, 0);
  EXPECT_EQ(w->moveVec.y, 0);
}

TEST_F(WalkingTest, ResumeWalkingCountsTheNearestNodeAsVisitedBehindTheChosenOne) {
  auto group = BuildGraph({{"Near", {1, 0, 0}, {"Far"}}, {"Far", {5, 0, 0}, {"Near"}}});
  auto w = AddCharacter<NpcWalker>(group, {0.5f, 0, 0});
  w->TakePathManager();
  w->AimAtClosestNode();
  w->AimAt(w->NextNodeWandering());
  EXPECT_EQ(Visited(*w), (std::vector<std::string>{"Far", "Near", "none", "none", "none"}));
  EXPECT_EQ(w->targetMovePos, (Vec3{5, 0, 0}));
}

// A corridor walked by the test character: Start (no linger) -> Stop (lingers 1.45 s) -> End.
// Distances are picked so that no check falls on a frame boundary.
class WalkerRunTest : public NpcTest {
 protected:
  void SetUp() override {
    NpcTest::SetUp();
    auto group = BuildGraph({{"Start", {0, 0, 0}, {"Stop"}},
                             {"Stop", {3.03f, 0, 0}, {"End", "Start"}, ATTR::NONE, 1.45f, 1.45f},
                             {"End", {6, 0, 0}, {"Stop"}}});
    walker = AddCharacter<PathWalkerTest>(group, {0, 0, 0});
  }
  Ref<PathWalkerTest> walker;
};

TEST_F(WalkerRunTest, WalksLingersAtNodesThatAskForItAndWalksOn) {
  const float dt = 0.1f;
  Step(1, dt);  // started: aims away from Start towards Stop, first step taken
  EXPECT_EQ(walker->currentState, STATES::WALKING);
  EXPECT_EQ(NameOf(walker->targetNode), "Stop");
  EXPECT_FLOAT_EQ(walker->walkTime, 1.01f);
  // 3.03 units at 3 u/s: 10 moving frames, the 11th ends the leg.
  Step(9, dt);
  EXPECT_EQ(walker->currentState, STATES::WALKING);
  Step(1, dt);
  EXPECT_EQ(walker->currentState, STATES::IDLE);
  EXPECT_FLOAT_EQ(walker->standingIdleTime, 1.45f);
  EXPECT_EQ(walker->moveVec, Vec2{});
  Vec3 stood = walker->Object().Position();
  // Stands while the state time is not above 1.45 s.
  Step(14, dt);
  EXPECT_EQ(walker->currentState, STATES::IDLE);
  EXPECT_EQ(walker->Object().Position(), stood);
  Step(1, dt);
  EXPECT_EQ(walker->currentState, STATES::WALKING);
  EXPECT_EQ(NameOf(walker->targetNode), "End");
  EXPECT_TRUE(log.Contains("Walker reached Stop at frame 11"));
}

TEST_F(WalkerRunTest, AnimatorHearsWalkingAndTheDirectionOfEachStep) {
  auto made = std::make_shared<AnimationController>();
  made->controller = "test-walker";  // before it is attached: it loads when created
  walker->Object().AttachComponent(made);
  Ref<AnimationController> ctl(made);
  walker->animator = ctl;
  walker->Object().SetPosition({0, -1, 0});  // first leg goes up and right
  Step(1, 0.1f);
  EXPECT_TRUE(ctl->GetFlag("isWalking"));
  Vec2 dir = (N("Stop")->Position().XY() - Vec2{0, -1}).Normalized();
  EXPECT_NEAR(ctl->GetNumber("speedX"), dir.x, 1e-4);
  EXPECT_NEAR(ctl->GetNumber("speedY"), dir.y, 1e-4);
  while (walker->currentState == STATES::WALKING) Step(1, 0.1f);
  EXPECT_FALSE(ctl->GetFlag("isWalking")) << "standing at Stop";
  walker->LeaveStep();
  EXPECT_FLOAT_EQ(ctl->GetNumber("speedX"), -1);
  EXPECT_FLOAT_EQ(ctl->GetNumber("speedY"), 0);
}

TEST_F(WalkerRunTest, NodeWithoutLingerIsWalkedStraightPast) {
  N("Stop")->stayTimeMin = 0;
  Step(12, 0.1f);
  EXPECT_EQ(walker->currentState, STATES::WALKING);
  EXPECT_EQ(NameOf(walker->targetNode), "End");
}

TEST_F(WalkerRunTest, TimeScaleZeroFreezesWalkingAndStanding) {
  Step(5, 0.1f);
  Vec3 at = walker->Object().Position();
  float stateTime = walker->currentStateTime;
  Time::SetScale(0);
  Step(100, 0.1f);
  EXPECT_EQ(walker->Object().Position(), at);
  EXPECT_FLOAT_EQ(walker->currentStateTime, stateTime);
  Time::SetScale(1);
  Step(6, 0.1f);  // the rest of the leg: it ends and stands at Stop
  EXPECT_EQ(walker->currentState, STATES::IDLE);
  Time::SetScale(0);
  Step(100, 0.1f);
  EXPECT_EQ(walker->currentState, STATES::IDLE);
  EXPECT_FLOAT_EQ(walker->currentStateTime, 0);
}

TEST_F(WalkerRunTest, DeadEndLeavesTheCharacterStandingInsteadOfFailing) {
  N("Stop")->nodeConnections.clear();
  N("Stop")->stayTimeMin = 0;
  Step(30, 0.1f);
  EXPECT_EQ(walker->currentState, STATES::IDLE);
  EXPECT_EQ(NameOf(walker->targetNode), "Stop");
}

}  // namespace
}  // namespace dw::test
