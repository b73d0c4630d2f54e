// Speech bubble timing and replacement, thought pictures per item kind, and bubbles riding on a
// walking character.
#include <gtest/gtest.h>

#include "NpcFixture.h"
#include "PathWalkerTest.h"
#include "menus/OptionsMenu.h"
#include "npc/TextBubble.h"
#include "npc/ThoughtBubble.h"
#include "platform/Audio.h"
#include "platform/Ui.h"
#include "shell/HudGroupObj.h"

namespace dw::test {
namespace {

// These tests drive speech and thought bubbles directly and step the world by frames of a chosen
// length. The helpers build the trees the components work on: a hidden bubble whose label is wired
// to textObj, or a bubble with one child per picture. A test then calls SetText, JustSound or
// SetItemType and checks what is visible, the state and the recorded sounds. The talk sounds come
// from clip lists on the HUD controller, so the sound test loads a HudGroup before it makes a line
// speak.
class BubbleTest : public NpcTest {
 protected:
  // A speech bubble (authored hidden) with its label child, under `parent` or as a root.
  Ref<TextBubble> MakeTextBubble(SceneObject* parent = nullptr, Vec3 offset = {0, 2.5f, 0}) {
    auto obj = std::make_shared<SceneObject>("TextBubble");
    obj->SetLocalPosition(offset);
    // Starting hidden means that a visible bubble later is the work of SetText.
    obj->SetActive(false);
    auto label = std::make_shared<SceneObject>("Text");
    label->SetLocalPosition({0, 0.1f, 0});
    auto text = label->Add<TextLabel>();
    obj->AddChild(label);
    auto bubble = obj->Add<TextBubble>();
    bubble->textObj = text;
    if (parent)
      parent->AddChild(obj);
    else
      world->AddRoot(obj);
    // The parent or the world holds the object from here on, so the returned reference outlives
    // the local pointer.
    return bubble;
  }
  // A thought bubble with one picture child per name.
  Ref<ThoughtBubble> MakeThoughtBubble(int pictures) {
    auto obj = std::make_shared<SceneObject>("ThoughtBubble");
    // Children are added in the order of the enum values, so a child's index is the number of its
    // item kind.
    for (int i = 0; i < pictures; ++i) {
      auto pic = std::make_shared<SceneObject>(EnumName(static_cast<ITEM_TYPE>(i)));
      obj->AddChild(pic);
    }
    auto bubble = obj->Add<ThoughtBubble>();
    world->AddRoot(obj);
    return bubble;
  }
  // Reads each child's own active flag, so the answer does not depend on whether the bubble itself
  // is shown.
  std::vector<int> ShownPictures(const ThoughtBubble& b) {
    std::vector<int> out;
    for (size_t i = 0; i < b.Object().ChildCount(); ++i)
      if (b.Object().Child(i)->ActiveSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
};

TEST_F(BubbleTest, LineShowsAtOnceAndHidesInTheFirstFrameItsTimeHasPassed) {
  struct Case {
    float showTime;
    float dt;
    int hiddenInFrame;  // frame (counted from the SetText) whose update hides it
  };
  // The limit is inclusive: 2 s at 0.5 s a frame ends in frame 4, at exactly 2.0. At 0.3 s, six
  // frames make 1.8 and the seventh 2.1. A time of 0 still lasts until the first update.
  const Case cases[] = {{2, 0.5f, 4}, {2, 0.3f, 7}, {0, 0.5f, 1}, {5, 0.25f, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "showTime " << c.showTime << " dt " << c.dt);
    auto bubble = MakeTextBubble();
    ASSERT_FALSE(bubble->Object().ActiveSelf());
    bubble->SetText("Hello there.", c.showTime);
    EXPECT_TRUE(bubble->Object().ActiveSelf());
    EXPECT_EQ(bubble->textObj->text, "Hello there.");
    EXPECT_EQ(bubble->currentState, TextBubble::STATES::SHOW);
    int frame = 0;
    // The cap of 1000 frames ends the loop if a bubble never hides, and the frame count then fails
    // the check.
    while (bubble->Object().ActiveSelf() && frame < 1000) {
      Step(1, c.dt);
      ++frame;
    }
    EXPECT_EQ(frame, c.hiddenInFrame);
    EXPECT_EQ(bubble->currentState, TextBubble::STATES::OFF);
    Destroy(bubble->Object());
    Step(1, c.dt);
  }
}

TEST_F(BubbleTest, NewLineReplacesTheShownOneAndRestartsItsTime) {
  auto bubble = MakeTextBubble();
  bubble->SetText("First line.", 2);
  // 1.5 of the first line's 2 s pass here. The second line must then last its own 1 s, two frames
  // of 0.5.
  Step(3, 0.5f);
  bubble->SetText("Second line.", 1);
  EXPECT_EQ(bubble->textObj->text, "Second line.");
  EXPECT_FLOAT_EQ(bubble->currentStateTime, 0);
  EXPECT_FLOAT_EQ(bubble->showTime, 1);
  Step(1, 0.5f);
  EXPECT_TRUE(bubble->Object().ActiveSelf()) << "the first line's 2 s would have run out here";
  Step(1, 0.5f);
  EXPECT_FALSE(bubble->Object().ActiveSelf());
}

// Effect one-shots the recording audio backend saw, by clip name.
std::vector<std::string> OneShots() {
  // The order and the repeats are kept, so a test can compare the exact sequence of sounds.
  std::vector<std::string> out;
  for (auto& c : Audio::Recorded())
    if (c.op == "once") out.push_back(c.clip);
  return out;
}

TEST_F(BubbleTest, EveryLineAndJustSoundPlayTheSpeakersTalkSound) {
  LoadJson(R"({ "objects": [ { "template": "HudGroup" } ] })");
  auto& hud = HudGroupObj::staticThis;
  ASSERT_TRUE(hud);
  // With a single clip in each list, the name to expect is certain.
  hud->audioIrisTalkClips = {"iris-talk.ogg"};
  hud->audioGrantTalkClips = {"grant-talk.ogg"};
  auto iris = MakeTextBubble();
  auto grant = MakeTextBubble();
  // A bubble speaks as Iris unless told otherwise, so only Grant's needs the switch.
  grant->IrisBubble = false;
  // Sounds recorded during the setup must not count as talk.
  Audio::ClearRecorded();

  iris->SetText("Good dog!", 2);
  grant->SetText("Hi Alex!", 2);
  Step(1, 0.5f);
  iris->SetText("Another line.", 2);  // replacing a shown line talks again
  grant->JustSound();
  EXPECT_EQ(OneShots(),
            (std::vector<std::string>{"iris-talk.ogg", "grant-talk.ogg", "iris-talk.ogg", "grant-talk.ogg"}));
  EXPECT_EQ(grant->textObj->text, "Hi Alex!") << "the sound alone changes no text";

  Audio::ClearRecorded();
  Step(10, 0.5f);  // both lines run out: hiding is silent
  EXPECT_FALSE(iris->Object().ActiveSelf());
  EXPECT_TRUE(OneShots().empty());

  OptionsMenu::sfxVolumeOn = false;
  iris->SetText("Quiet now.", 2);
  EXPECT_TRUE(iris->Object().ActiveSelf()) << "the line shows with sound effects off";
  EXPECT_TRUE(OneShots().empty());
  OptionsMenu::sfxVolumeOn = true;  // the fixture does not reset the options switches
}

TEST_F(BubbleTest, BubbleWithoutALabelOrControllerStillShowsAndHides) {
  auto bubble = MakeTextBubble();
  // The label is unset and this test loads no HudGroup, so both calls below have to manage without
  // either. The 0.5 s line then ends in the single frame of 0.5.
  bubble->textObj.Reset();
  bubble->SetText("Nobody hears this.", 0.5f);
  bubble->JustSound();
  EXPECT_TRUE(bubble->Object().ActiveSelf());
  Step(1, 0.5f);
  EXPECT_FALSE(bubble->Object().ActiveSelf());
}

TEST_F(BubbleTest, ThoughtShowsOnlyThePictureOfTheItemKind) {
  struct Case {
    ITEM_TYPE item;
    std::vector<int> shown;
    bool bubbleVisible;
  };
  // With 19 pictures the valid numbers run from 0 to 18, so NECKLACE is the last one. NONE, -1 and
  // 19 match no picture and must hide the whole bubble.
  const Case cases[] = {
      {ITEM_TYPE::DOG_TOY, {0}, true},         {ITEM_TYPE::KEYS, {2}, true}, {ITEM_TYPE::WHISTLE, {12}, true},
      {ITEM_TYPE::NECKLACE, {18}, true},       {ITEM_TYPE::NONE, {}, false}, {static_cast<ITEM_TYPE>(-1), {}, false},
      {static_cast<ITEM_TYPE>(19), {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(EnumName(c.item));
    auto bubble = MakeThoughtBubble(19);
    bubble->Object().SetActive(true);  // the character shows the bubble, then picks the picture
    bubble->SetItemType(c.item);
    EXPECT_EQ(ShownPictures(*bubble), c.shown);
    EXPECT_EQ(bubble->Object().ActiveSelf(), c.bubbleVisible);
    Destroy(bubble->Object());
    Step();
  }
}

TEST_F(BubbleTest, ThoughtSwitchesPicturesAndKeepsItsFirstPictureList) {
  auto bubble = MakeThoughtBubble(19);
  bubble->SetItemType(ITEM_TYPE::KEYS);
  // The picture of KEYS, index 2, has to go off as that of SHOES, index 3, comes on.
  bubble->SetItemType(ITEM_TYPE::SHOES);
  EXPECT_EQ(ShownPictures(*bubble), (std::vector<int>{3}));
  EXPECT_TRUE(bubble->Object().ActiveSelf());
  // The list is built once: a child added later is not a picture.
  bubble->Object().AddChild(std::make_shared<SceneObject>("Late"));
  // The late child sits at index 19. Had the list been built again, this call would show it
  // instead of hiding the bubble.
  bubble->SetItemType(static_cast<ITEM_TYPE>(19));
  EXPECT_FALSE(bubble->Object().ActiveSelf());
  EXPECT_EQ(bubble->itemList.size(), 19u);
}

TEST_F(BubbleTest, BubblesFollowTheirSpeakerAsItWalks) {
  // B differs from A on every axis, so a walk between them changes both x and y.
  auto group = BuildGraph(
      {{"A", {0, 0, 0}, {"B"}, PathNode::ATTR::NONE, 3, 3}, {"B", {6, 3, 3}, {"A"}, PathNode::ATTR::NONE, 3, 3}});
  auto walker = AddCharacter<PathWalkerTest>(group, {0, 0, 0});
  auto speech = MakeTextBubble(&walker->Object(), {0.5f, 2.5f, 0});
  walker->textBubble = speech;
  walker->lines = {"Off we go."};
  // Checking after each frame catches a bubble that trails its speaker by even one step. The
  // label's 2.6 is the bubble's offset of 2.5 plus its own 0.1.
  for (int i = 0; i < 40; ++i) {
    Step(1, 0.05f);
    Vec3 w = walker->Object().Position();
    Vec3 b = speech->Object().Position();
    Vec3 label = speech->textObj->Object().Position();
    ASSERT_NEAR(b.x, w.x + 0.5f, 1e-4);
    ASSERT_NEAR(b.y, w.y + 2.5f, 1e-4);
    ASSERT_NEAR(label.y, w.y + 2.6f, 1e-4);
  }
  // Without this, a speaker that never left its place would pass the loop above.
  EXPECT_GT(walker->Object().Position().x, 1.0f) << "the speaker did move";
}

}  // namespace
}  // namespace dw::test
