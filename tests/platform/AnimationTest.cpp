// Animation controllers: transitions on flags, numbers and triggers (any-state and exit-time
// ones too), normalized time and shown frames over a loop, time scale, unknown names logged once,
// and bad animation files rejected with a message that says where.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Fixture.h"
#include "platform/Animation.h"
#include "platform/AnimationDefinition.h"
#include "platform/Sprite.h"
#include "platform/Time.h"

namespace dw::test {
namespace {

// Controllers are driven here as the game drives them: a test sets parameters or calls Play, steps
// frames, then reads the current state, the normalized time and the sprite being shown. The
// fixture builds small scenes of walkers named W0, W1 and so on, each with a sprite and a
// controller that names an animation file. Rows in the stepping tables run on one controller
// without a reset, so each row depends on those before it. The last test needs no world and hands
// JSON straight to the definition parser.
class Animation : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    loader->AddSceneDir(DOGWEEK_TEST_SCENES);
  }
  // A scene with `count` walkers using tests/scenes/animations/<file>.json.
  void Walkers(const std::string& file = "walker", int count = 1) {
    std::string objects;
    // A comma goes before every object but the first, as JSON allows none at the end. A count of 2
    // gives W0 and W1, the names that Ctl and Shown look up.
    for (int i = 0; i < count; ++i)
      objects += std::string(i ? "," : "") + R"({ "name": "W)" + std::to_string(i) +
                 R"(", "components": [ { "type": "Sprite", "sprite": "none.svg" },
                     { "type": "AnimationController", "controller": ")" +
                 file + R"(" } ] })";
    LoadJson(R"({ "name": "anim", "objects": [ )" + objects + " ] }");
  }
  // The lookup is dereferenced unchecked, so `i` must be below the count given to Walkers and the
  // walker must still be found under its plain name.
  AnimationController& Ctl(int i = 0) { return *world->Find("W" + std::to_string(i))->Get<AnimationController>(); }
  const std::string& Shown(int i = 0) { return world->Find("W" + std::to_string(i))->Get<Sprite>()->sprite; }
};

TEST_F(Animation, TransitionsOnFlagsNumbersTriggersAndExitTime) {
  Walkers();
  EXPECT_EQ(Ctl().CurrentState(), "idle");
  EXPECT_EQ(Shown(), "red.svg") << "the default state's first frame shows from creation";
  struct Case {
    const char* what;
    std::function<void(AnimationController&)> act;
    int frames;
    const char* state;
  };
  // The rows form one walk through the states and can't be reordered. For speedX, 3 enters "run",
  // 2 stays there because the limit itself is not below the limit, and 1 falls back to "walk".
  // "bark" is held for 1 + 1 + 28 = 30 frames and must be left within the next 2.
  const Case cases[] = {
      {"flag true", [](auto& c) { c.SetFlag("isWalking", true); }, 1, "walk"},
      {"number above threshold", [](auto& c) { c.SetNumber("speedX", 3); }, 1, "run"},
      {"number at threshold is not below", [](auto& c) { c.SetNumber("speedX", 2); }, 1, "run"},
      {"number below threshold", [](auto& c) { c.SetNumber("speedX", 1); }, 1, "walk"},
      {"flag false", [](auto& c) { c.SetFlag("isWalking", false); }, 1, "idle"},
      {"trigger from any state", [](auto& c) { c.SetTrigger("bark"); }, 1, "bark"},
      {"trigger used up: no restart", [](auto&) {}, 1, "bark"},
      {"not before the end of its pass (0.5 s)", [](auto&) {}, 28, "bark"},
      {"exit after one pass", [](auto&) {}, 2, "idle"},
      {"Play switches at once", [](auto& c) { c.Play("sleep"); }, 0, "sleep"},
      {"a state without a way out stays", [](auto&) {}, 120, "sleep"},
  };
  for (const Case& c : cases) {
    c.act(Ctl());
    // Play's row steps 0 frames, so its state has to change inside the call itself and not at the
    // next update.
    Step(c.frames);
    EXPECT_EQ(Ctl().CurrentState(), c.state) << c.what;
  }
}

TEST_F(Animation, NormalizedTimeAndFramesOverALoop) {
  Walkers();
  // Without the flag, the transition for isWalking being false would take the controller from
  // "walk" back to "idle".
  Ctl().SetFlag("isWalking", true);
  Ctl().Play("walk");  // four frames at 4 per second: one pass is 1 s
  struct Case {
    int steps;  // of 0.125 s, counted from Play
    float normalized;
    const char* frame;
  };
  // The first step after Play shows time 0, so n steps give (n - 1) * 0.125 s. After 13 steps that
  // is 1.5 passes: the count keeps growing past 1 while the picture wraps, and half a pass into
  // four frames is the third, "blue.svg".
  const Case cases[] = {{1, 0, "red.svg"},     {3, 0.25f, "green.svg"},  {4, 0.375f, "green.svg"},
                        {5, 0.5f, "blue.svg"}, {8, 0.875f, "arrow.svg"}, {9, 1.0f, "red.svg"},
                        {13, 1.5f, "blue.svg"}};
  int done = 0;
  for (const Case& c : cases) {
    // Rows count from Play, so only the difference is stepped: 1, 2, 1, 1, 3, 1 and 4.
    Step(c.steps - done, 0.125f);
    done = c.steps;
    EXPECT_FLOAT_EQ(Ctl().NormalizedTime(), c.normalized) << "after " << c.steps << " steps";
    EXPECT_EQ(Shown(), c.frame) << "after " << c.steps << " steps";
  }

  Time::SetScale(0);
  Step(4, 0.125f);
  EXPECT_FLOAT_EQ(Ctl().NormalizedTime(), 1.5f) << "paused game time holds the animation";
  Ctl().useUnscaledTime = true;
  // Two steps of 0.125 s add a quarter of the 1 s pass, taking 1.5 to 1.75 although the game scale
  // is still 0.
  Step(2, 0.125f);
  EXPECT_FLOAT_EQ(Ctl().NormalizedTime(), 1.75f) << "unless it runs on unscaled time";
  // The scale is static and not part of this controller, so it is put back before going on.
  Time::SetScale(1);

  Ctl().speed = 2;
  Ctl().Play("wake");  // not looping, 0.5 s at speed 1: the last frame stays while time grows past 1
  // The first step shows time 0, leaving three that count: 3 * 0.125 * 2 = 0.75 s, or 1.5 passes
  // of 0.5 s.
  Step(4, 0.125f);
  EXPECT_FLOAT_EQ(Ctl().NormalizedTime(), 1.5f);
  EXPECT_EQ(Ctl().CurrentState(), "wake");
  EXPECT_EQ(Shown(), "green.svg");
}

// The controllers advanced are those on active objects now, however the tree changed since the
// last frame: switched off, on again, moved under an inactive parent, or added by code.
TEST_F(Animation, OnlyControllersOnActiveObjectsNowAdvance) {
  Walkers("walker", 3);
  // One frame runs before the tree changes, so a list of controllers kept from that frame would be
  // out of date below.
  Step(1);
  auto hidden = world->AddRoot(std::make_shared<SceneObject>("Hidden"));
  hidden->SetActive(false);
  auto late = std::make_shared<SceneObject>("W3");
  late->Add<Sprite>()->sprite = "none.svg";
  late->Add<AnimationController>()->controller = "walker";
  world->AddRoot(late);
  // Taken while all four are roots. After the move W2 is looked up as "Hidden/W2", but these
  // handles still reach it.
  std::vector<Ref<AnimationController>> ctl;
  for (int i = 0; i < 4; ++i) {
    ctl.push_back(world->Find("W" + std::to_string(i))->Get<AnimationController>());
    // All four get the same flag, so any difference in state after the step comes from being
    // active or not.
    ctl.back()->SetFlag("isWalking", true);
  }
  world->Find("W1")->SetActive(false);
  world->Find("W2")->SetParent(hidden.Get());
  Step(1);
  EXPECT_EQ(ctl[0]->CurrentState(), "walk");
  EXPECT_EQ(ctl[1]->CurrentState(), "idle") << "switched off";
  EXPECT_EQ(ctl[2]->CurrentState(), "idle") << "under an inactive parent";
  EXPECT_EQ(ctl[3]->CurrentState(), "walk") << "added by code after the first frame";

  world->Find("W1")->SetActive(true);
  world->Find("Hidden/W2")->SetParent(nullptr);
  // The flags are not set again: the inactive controllers kept them and act on them in their first
  // active frame.
  Step(1);
  EXPECT_EQ(ctl[1]->CurrentState(), "walk") << "switched on again";
  EXPECT_EQ(ctl[2]->CurrentState(), "walk") << "moved back to the root";
}

TEST_F(Animation, UnknownNamesAreIgnoredAndLoggedOncePerName) {
  Walkers("walker", 2);
  // Drops anything logged while the scene loaded, since the whole log is compared below.
  log.Clear();
  // Two rounds on two controllers make 12 wrong calls but only three lines, so the "once" is
  // shared by controllers of the same file and not counted for each.
  for (int i = 0; i < 2; ++i)
    for (int c = 0; c < 2; ++c) {
      Ctl(c).SetFlag("isRunning", true);
      Ctl(c).SetNumber("isWalking", 1);  // a flag, set as a number
      Ctl(c).Play("fly");
    }
  Step(2);
  EXPECT_EQ(Ctl().CurrentState(), "idle");
  EXPECT_FALSE(Ctl().GetFlag("isWalking")) << "the wrongly typed call changed nothing";
  std::vector<std::string> expected = {
      "AnimationController: no parameter 'isRunning' in 'walker'",
      "AnimationController: parameter 'isWalking' in 'walker' is a flag, not a number",
      "AnimationController: no state 'fly' in 'walker'",
  };
  EXPECT_EQ(log.Lines(), expected);
}

TEST_F(Animation, MissingFileLeavesTheSpriteAloneAndLogsOnce) {
  Walkers("no-such-animation", 2);
  Ctl(0).SetFlag("isWalking", true);
  Ctl(1).Play("walk");
  Step(3);
  EXPECT_EQ(Ctl().CurrentState(), "");
  EXPECT_EQ(Ctl().NormalizedTime(), 0);
  EXPECT_EQ(Shown(), "none.svg");
  int lines = 0;
  // Only the start of the line is matched, leaving the reason that follows it open. Two
  // controllers and several calls must still give a single line.
  for (auto& l : log.Lines())
    if (l.find("AnimationController: cannot play 'no-such-animation'") == 0) ++lines;
  EXPECT_EQ(lines, 1);
}

TEST(AnimationFile, BadContentIsRejectedWithThePlace) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Every row is valid JSON, so it gets through json::parse and fails on its content. The message
  // names the place by state name or by a transition index counted from 0, as in
  // "transitions[0].to".
  const Case cases[] = {
      {R"({ "states": [] })", "states: expected a non-empty array"},
      {R"({ "states": [ { "name": "a", "frameRate": 0 } ] })", "state 'a'.frameRate: must be above 0"},
      {R"({ "states": [ { "name": "a" }, { "name": "a" } ] })", "state 'a': named twice"},
      {R"({ "states": [ { "name": "a", "fps": 3 } ] })", "state 'a': unknown key 'fps'"},
      {R"({ "states": [ { "name": "a" } ], "defaultState": "b" })", "defaultState: no state 'b'"},
      {R"({ "states": [ { "name": "a" } ], "transitions": [ { "from": "a", "to": "b" } ] })",
       "transitions[0].to: no state 'b'"},
      {R"({ "states": [ { "name": "a" } ], "transitions": [ { "from": "a", "to": "a", "when": [ { "param": "x", "is": true } ] } ] })",
       "transitions[0].when: no parameter 'x'"},
      {R"({ "parameters": { "v": 0 }, "states": [ { "name": "a" } ],
            "transitions": [ { "from": "a", "to": "a", "when": [ { "param": "v", "is": true } ] } ] })",
       "transitions[0].when: number 'v' needs \"greater\" or \"less\""},
      {R"({ "parameters": { "v": "yes" }, "states": [ { "name": "a" } ] })",
       "parameters.v: expected true/false, a number or \"trigger\""},
  };
  for (const Case& c : cases) {
    std::string error;
    // A rejected file gives a null definition, and the name passed in, "t", opens the message.
    EXPECT_EQ(AnimationDefinition::Parse(nlohmann::json::parse(c.json), "t", error), nullptr) << c.json;
    EXPECT_EQ(error, std::string("animation 't': ") + c.message);
  }
}

}  // namespace
}  // namespace dw::test
