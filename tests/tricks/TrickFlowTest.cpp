// The trick game from the first frame to the scene it leaves for: intro lines, groups shown by the
// hand, answers judged, recap comments, the closing line; and the cave version's animations.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "TrickFixture.h"

namespace dw::test {
namespace {

enum class Act { NONE, NEXT, JUMP, SIT, CRAWL, ROLL, BARK };

void Apply(TrickGame& g, Act a) {
  switch (a) {
    case Act::NONE: break;
    case Act::NEXT: g.NextTextButtonPressed(); break;
    case Act::JUMP: g.JumpButtonPressed(); break;
    case Act::SIT: g.SitButtonPressed(); break;
    case Act::CRAWL: g.CrawlButtonPressed(); break;
    case Act::ROLL: g.RollButtonPressed(); break;
    case Act::BARK: g.BarkButtonPressed(); break;
  }
}

// One frame of a run: what the player does before it, and what holds after it.
struct Row {
  int frame;
  Act act;
  G game;
  H hand;
  T trick;
  int mood;
  const char* line = nullptr;     // the trainer's line, when it matters
  std::optional<bool> playing{};  // buttons shown and text box hidden (true), or the reverse
  const char* dogAnim = nullptr;  // the dog's animation state after the frame
  const char* sound = nullptr;    // a one-shot heard during the frame
  int good = -1;                  // right answers counted for the current group
};

class TrickFlow : public TrickTest {
 protected:
  void Run(const std::vector<Row>& rows) {
    for (const Row& r : rows) {
      if (r.frame > frame_) {  // the first row may look at the frame already run
        RunTo(r.frame - 1);
        Sounds();
        Apply(Game(), r.act);
        Frame();
      }
      SCOPED_TRACE("frame " + std::to_string(r.frame));
      EXPECT_EQ(Game().currentState, r.game);
      EXPECT_EQ(Hand().currentState, r.hand);
      EXPECT_EQ(Hand().currentTrick, r.trick);
      EXPECT_EQ(Mood(), r.mood);
      if (r.line) {
        EXPECT_EQ(Line(), r.line);
      }
      if (r.playing) {
        EXPECT_EQ(Shown("Tricks/Canvas/Ui/Buttons"), *r.playing);
        EXPECT_EQ(Shown("Tricks/Canvas/Ui/TextBox"), !*r.playing);
      }
      if (r.dogAnim) {
        EXPECT_EQ(DogAnim(), r.dogAnim);
      }
      if (r.sound) {
        auto heard = Sounds();
        EXPECT_NE(std::find(heard.begin(), heard.end(), r.sound), heard.end()) << r.sound;
      }
      if (r.good >= 0) {
        EXPECT_EQ(Game().CurrentGroup()->goodCount, r.good);
      }
    }
  }
};

// Two groups: [JUMP, SIT, CRAWL] and [ROLL, BARK], 3.0 s per trick. At 1/8 s a frame the first
// pause ends 8 frames after the press that starts a group (the hand counts the press's frame),
// each trick shows for 25 frames (3.125 s) and each later pause lasts 9 frames (1.125 s).
TEST_F(TrickFlow, ATrainingRunsIntroGroupsRecapsAndTheClosingLine) {
  AddScene("house", R"({ "objects": [] })");
  Start({{{"JUMP", "SIT", "CRAWL"}}, {{"ROLL", "BARK"}}});
  EXPECT_TRUE(Shown("Hud/Container/PauseTrick"));
  EXPECT_FALSE(Shown("Hud/Container/PauseReg"));
  EXPECT_FALSE(Shown("Hud/Container/Clock"));

  Run({
      // frame act        game         hand     trick     mood  line
      {1, Act::NONE, G::STARTING, H::INIT, T::NONE, 70, "Okay Alex, time to train!", false},
      {2, Act::NEXT, G::STARTING, H::INIT, T::NONE, 70, "Let's learn some tricks.", false, nullptr, "menu-select"},
      {3, Act::NEXT, G::STARTING, H::INIT, T::NONE, 70, "Match my hand gestures.", false},
      {4, Act::NEXT, G::PLAY, H::WAIT, T::NONE, 70, nullptr, true},
      {11, Act::NONE, G::PLAY, H::WAIT, T::NONE, 70},
      {12, Act::NONE, G::PLAY, H::PLAY, T::JUMP, 70, nullptr, true, "idle", "cmd-jump"},
      // a right answer: +1, praise, the dog jumps, Iris's voice
      {14, Act::JUMP, G::PLAY, H::PLAY, T::NONE, 71, nullptr, true, "trickDogJump", "iris-talk", 1},
      // the same button again finds nothing waiting: the dog jumps, nothing is counted
      {15, Act::JUMP, G::PLAY, H::PLAY, T::NONE, 71, nullptr, true, "trickDogJump", nullptr, 1},
      // an answered trick is still shown for the rest of its 3 s
      {36, Act::NONE, G::PLAY, H::PLAY, T::NONE, 71},
      {37, Act::NONE, G::PLAY, H::WAIT, T::NONE, 71},
      {45, Act::NONE, G::PLAY, H::WAIT, T::NONE, 71},
      {46, Act::NONE, G::PLAY, H::PLAY, T::SIT, 71, nullptr, true, nullptr, "cmd-sit"},
      // two wrong presses cost one point between them, then the right one wins it back
      {48, Act::ROLL, G::PLAY, H::PLAY, T::SIT, 70, nullptr, true, "trickDogRoll", nullptr, 1},
      {49, Act::CRAWL, G::PLAY, H::PLAY, T::SIT, 70, nullptr, true, "trickDogCrawl"},
      {50, Act::SIT, G::PLAY, H::PLAY, T::NONE, 71, nullptr, true, "trickDogSit", nullptr, 2},
      {71, Act::NONE, G::PLAY, H::WAIT, T::NONE, 71},
      {80, Act::NONE, G::PLAY, H::PLAY, T::CRAWL, 71},
      // the group's last trick ran out unanswered: no cost. 2 of 3 right is above 40 %: praise
      {106, Act::NONE, G::RECAP, H::END, T::CRAWL, 71, "Good boy!"},
      {108, Act::NEXT, G::PLAY, H::WAIT, T::CRAWL, 71, nullptr, true, nullptr, "menu-select", 0},
      {116, Act::NONE, G::PLAY, H::PLAY, T::ROLL, 71},
      // a trick that runs out unanswered, not the group's last: -1
      {141, Act::NONE, G::PLAY, H::WAIT, T::ROLL, 70},
      {150, Act::NONE, G::PLAY, H::PLAY, T::BARK, 70, nullptr, true, nullptr, "cmd-bark"},
      // the new trick cleared the wrong-answer flag: a wrong press costs again
      {152, Act::JUMP, G::PLAY, H::PLAY, T::BARK, 69},
      {176, Act::NONE, G::RECAP, H::END, T::BARK, 69, "Oh no..."},
      {178, Act::NEXT, G::ENDING, H::END, T::BARK, 69, "Okay, that's enough for today."},
      {200, Act::NONE, G::ENDING, H::END, T::BARK, 69, "Okay, that's enough for today."},
  });
  EXPECT_EQ(world->ActiveSceneName(), "tricksMinigame");

  // The last press leaves for the house with the after-training evening asked for.
  Game().NextTextButtonPressed();
  EXPECT_TRUE(HudGroupObj::resetAfterTraining);
  Frame();
  EXPECT_EQ(world->ActiveSceneName(), "house");
  EXPECT_FALSE(TrickGame::staticThis);
  Frame(2);  // the controller's level restore consumes the request
  EXPECT_FALSE(HudGroupObj::resetAfterTraining);
  EXPECT_EQ(DayClock::hourCount, 20);
  EXPECT_EQ(DayClock::minuteCount, 1);
}

TEST_F(TrickFlow, TheHandsGesturesFollowTheTricksAndRestInThePauses) {
  Start({{{"ROLL", "BARK"}}});
  for (int i = 0; i < 3; ++i) Game().NextTextButtonPressed();
  RunTo(12);
  EXPECT_EQ(HandAnim(), "trainerHandRoll");
  EXPECT_TRUE(Hand().animator->GetFlag("ShowingMove"));
  RunTo(37);  // the pause: the hand rests
  EXPECT_EQ(HandAnim(), "idle");
  EXPECT_FALSE(Hand().animator->GetFlag("ShowingMove"));
  RunTo(46);
  EXPECT_EQ(HandAnim(), "trainerHandBark");
}

// The recap's comment by the share of right answers, for a group of five.
TEST_F(TrickFlow, RecapPraisesMoreThanFortyPercentRight) {
  struct Case {
    int right;
    const char* line;
  };
  for (const Case& c : std::vector<Case>{{0, "Oh no..."}, {2, "Oh no..."}, {3, "Good boy!"}, {5, "Good boy!"}}) {
    SCOPED_TRACE(c.right);
    Restart();
    Start({{{"JUMP", "JUMP", "JUMP", "JUMP", "JUMP"}}});
    for (int i = 0; i < 3; ++i) Game().NextTextButtonPressed();
    int answered = 0;
    while (Game().currentState == G::PLAY && frame_ < 400) {
      Frame();
      if (Hand().currentTrick == T::JUMP && Hand().currentState == H::PLAY && answered < c.right &&
          Hand().trickIndex == answered) {
        Game().JumpButtonPressed();
        ++answered;
      }
    }
    ASSERT_EQ(Game().currentState, G::RECAP);
    EXPECT_EQ(Game().CurrentGroup()->goodCount, c.right);
    EXPECT_EQ(Line(), c.line);
  }
}

// Praise and reproach keep their own counters and start again after their third line.
TEST_F(TrickFlow, RecapLinesCycleThroughTheirLists) {
  Start({{{"SIT"}}});
  // the same one-trick group five times over
  for (int i = 0; i < 4; ++i) Game().trickGroupList.push_back(Game().trickGroupList[0]);
  for (int i = 0; i < 3; ++i) Game().NextTextButtonPressed();
  const std::vector<std::pair<bool, const char*>> rounds = {
      {true, "Good boy!"}, {false, "Oh no..."}, {true, "Such a good boy!"}, {true, "Wonderful!"}, {true, "Good boy!"}};
  for (size_t k = 0; k < rounds.size(); ++k) {
    SCOPED_TRACE(k);
    while (Hand().currentState != H::PLAY) Frame();
    if (rounds[k].first) Game().SitButtonPressed();
    while (Game().currentState != G::RECAP) Frame();
    EXPECT_EQ(Line(), rounds[k].second);
    Game().NextTextButtonPressed();
  }
  EXPECT_EQ(Game().currentState, G::ENDING);
}

// Presses through the real buttons: hidden ones do nothing, the recap's still judge.
TEST_F(TrickFlow, HiddenButtonsTakeNoPressAndTheRecapStillJudges) {
  Start({{{"JUMP", "SIT"}}});
  world->Find("Tricks/Canvas/Ui/Buttons")->SetActive(true);
  Vec2 jump = CenterOf("Tricks/Canvas/Ui/Buttons/Jump");
  Vec2 sit = CenterOf("Tricks/Canvas/Ui/Buttons/Sit");
  world->Find("Tricks/Canvas/Ui/Buttons")->SetActive(false);
  Vec2 next = CenterOf("Tricks/Canvas/Ui/TextBox/Next");

  // During the intro the trick buttons are hidden: the dog stays idle.
  PressAt(jump);
  EXPECT_EQ(DogAnim(), "idle");
  EXPECT_EQ(Line(), "Okay Alex, time to train!");
  for (int i = 0; i < 3; ++i) PressAt(next);
  ASSERT_EQ(Game().currentState, G::PLAY);

  // During play the next button is hidden with its box: pressing there does not restart the group.
  while (Hand().currentTrick != T::JUMP) Frame();
  PressAt(next);
  EXPECT_EQ(Hand().currentState, H::PLAY);
  EXPECT_EQ(Hand().trickIndex, 0);
  EXPECT_EQ(Game().introIndex, 3);
  PressAt(jump);
  EXPECT_EQ(Mood(), 71);
  EXPECT_EQ(DogAnim(), "trickDogJump");

  // The last trick runs out unanswered; in the recap the buttons still judge it.
  while (Game().currentState != G::RECAP) Frame();
  ASSERT_EQ(Hand().currentTrick, T::SIT);
  EXPECT_TRUE(Shown("Tricks/Canvas/Ui/Buttons"));
  PressAt(jump);  // wrong: the first costs a point
  EXPECT_EQ(Mood(), 70);
  PressAt(jump);  // and only the first
  EXPECT_EQ(Mood(), 70);
  PressAt(sit);  // right, late: the point comes back, the group's count rises after its comment
  EXPECT_EQ(Mood(), 71);
  EXPECT_EQ(Hand().currentTrick, T::NONE);
  EXPECT_EQ(Game().CurrentGroup()->goodCount, 2);
  EXPECT_EQ(Game().currentState, G::RECAP);
}

TEST_F(TrickFlow, PauseFreezesTheHandAndHidesTheTrickLayer) {
  Start({{{"CRAWL", "ROLL"}}});
  for (int i = 0; i < 3; ++i) Game().NextTextButtonPressed();
  RunTo(20);  // the first trick showed from frame 10: 10 frames (1.25 s) of its 3 s are gone
  ASSERT_EQ(Hand().currentState, H::PLAY);
  const float shown = Hand().currentStateTime;

  HudGroupObj::staticThis->PauseGame();
  EXPECT_FALSE(Shown("Tricks/Canvas"));
  Frame(200);
  EXPECT_EQ(Hand().currentState, H::PLAY);
  EXPECT_EQ(Hand().currentStateTime, shown);
  EXPECT_EQ(Hand().currentTrick, T::CRAWL);
  EXPECT_EQ(Mood(), 70);

  HudGroupObj::staticThis->PauseGame();  // the second press resumes
  EXPECT_TRUE(Shown("Tricks/Canvas"));
  // The trick shows for what was left of its time: 25 frames in all, 10 of them before the pause.
  Frame(14);
  EXPECT_EQ(Hand().currentState, H::PLAY);
  Frame();
  EXPECT_EQ(Hand().currentState, H::WAIT);
  EXPECT_EQ(Mood(), 69);
}

// Scenes that would leave the game waiting forever, or index past a list, close or skip instead.
TEST_F(TrickFlow, ScenesWithoutPlayableTricksDoNotHang) {
  struct Case {
    const char* name;
    std::vector<GroupSetup> groups;
    G afterIntro;
  };
  const std::vector<Case> cases = {
      {"no groups", {}, G::ENDING},
      {"a group without tricks", {{{}}}, G::PLAY},
      {"a list entry that is no trick", {{{"NONE", "JUMP"}}}, G::PLAY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Start(c.groups);
    for (int i = 0; i < 3; ++i) Game().NextTextButtonPressed();
    EXPECT_EQ(Game().currentState, c.afterIntro);
    Frame(400);
    EXPECT_TRUE(Game().currentState == G::RECAP || Game().currentState == G::ENDING) << EnumName(Game().currentState);
    EXPECT_EQ(Mood(), 70);  // a shown NONE waits for nothing and costs nothing
    if (!c.groups.empty()) {
      EXPECT_EQ(Game().trickGroupList[0]->GoodPercent(), 0.0f);
    }
  }
}

// The cave version: after each group its animation plays for 2 s instead of a comment, with the
// trick layer hidden; then the next group starts by itself. The closing line waits for a press.
TEST_F(TrickFlow, TheCaveShowsEachGroupsAnimationAndLeavesForTheClosingStory) {
  AddScene("cutscene3", R"({ "objects": [] })");
  Start({{{"JUMP"}}, {{"SIT"}}, {{"BARK"}}}, true, 3);
  EXPECT_EQ(Line(), "Alex, Grant is trapped!");
  Game().NextTextButtonPressed();
  EXPECT_EQ(Line(), "You'll have to wriggle back there to save him.");
  Game().NextTextButtonPressed();
  EXPECT_EQ(Line(), "You can do it! Just match my hand gestures.");
  Game().NextTextButtonPressed();
  ASSERT_EQ(Game().currentState, G::PLAY);

  for (int g = 0; g < 3; ++g) {
    SCOPED_TRACE("group " + std::to_string(g + 1));
    const std::string anim = "Anims/Anim" + std::to_string(g + 1);
    while (Game().currentState != G::RECAP && frame_ < 1000) Frame();
    const int recap = frame_;
    EXPECT_FALSE(Shown("Tricks/Canvas"));
    EXPECT_TRUE(Shown(anim));
    RunTo(recap + 16);  // 2.0 s: not yet over
    EXPECT_EQ(Game().currentState, G::RECAP);
    EXPECT_TRUE(Shown(anim));
    Frame();
    EXPECT_TRUE(Shown("Tricks/Canvas"));
    EXPECT_FALSE(Shown(anim));
    EXPECT_EQ(Game().currentState, g < 2 ? G::PLAY : G::ENDING);
  }
  EXPECT_EQ(Line(), "Look, it's Grant! You found him!");
  Frame(100);
  EXPECT_EQ(Game().currentState, G::ENDING);

  HudGroupObj::resetAfterTraining = true;  // a stale request must not follow the dog into the story
  Game().NextTextButtonPressed();
  EXPECT_FALSE(HudGroupObj::resetAfterTraining);
  Frame();
  EXPECT_EQ(world->ActiveSceneName(), "cutscene3");
}

TEST_F(TrickFlow, ACaveGroupWithoutAnimationMovesOnWithTheLayerShown) {
  Start({{{"JUMP"}}, {{"SIT"}}}, true, 1);
  for (int i = 0; i < 3; ++i) Game().NextTextButtonPressed();
  while (Game().trickGroupIndex == 0 || Game().currentState != G::RECAP) Frame();
  EXPECT_TRUE(Shown("Tricks/Canvas"));
  EXPECT_FALSE(Shown("Anims/Anim1"));
  Frame(17);
  EXPECT_EQ(Game().currentState, G::ENDING);
}

}  // namespace
}  // namespace dw::test
