// The shipped bubble templates: what the bubble code relies on in their object trees.
#include <gtest/gtest.h>

#include <filesystem>

#include "NpcFixture.h"
#include "npc/TextBubble.h"
#include "npc/ThoughtBubble.h"
#include "platform/Sprite.h"
#include "platform/TypeRegistry.h"
#include "platform/Ui.h"

namespace dw::test {
namespace {

// Instantiates each shipped bubble template by name in the fixture's world and inspects the
// resulting objects, then drives the bubble component once to see that the tree works with it. The
// thought bubble depends on the order of its children, the speech bubble on a reference to its
// label.
class BubbleTemplateTest : public NpcTest {};

bool ArtExists(const std::string& picture) {
  return std::filesystem::exists(std::string(DOGWEEK_ASSETS) + "/art/" + picture);
}

TEST_F(BubbleTemplateTest, ThoughtBubbleHasOnePictureChildPerItemKindInOrder) {
  auto bubble = world->Instantiate("ThoughtBubble", {0, 0, 0});
  EXPECT_FALSE(bubble->ActiveSelf()) << "authored hidden; the character shows it";
  auto cloud = bubble->Get<Sprite>();
  ASSERT_TRUE(cloud) << "the cloud art sits on the bubble object, not on a child";
  EXPECT_TRUE(ArtExists(cloud->sprite)) << cloud->sprite;
  ASSERT_EQ(bubble->ChildCount(), 19u);
  for (int i = 0; i < 19; ++i) {
    auto child = bubble->Child(i);
    SCOPED_TRACE(child->Name());
    // The child's index must equal the item's enum value, because SetItemType picks the picture by
    // that number. Swapping two children would show the wrong item.
    EXPECT_EQ(child->Name(), EnumName(static_cast<ITEM_TYPE>(i)));
    auto picture = child->Get<Sprite>();
    ASSERT_TRUE(picture);
    EXPECT_TRUE(ArtExists(picture->sprite)) << picture->sprite;
    EXPECT_GT(picture->sortingOrder, cloud->sortingOrder);
  }
  // The template starts hidden, so it is switched on before a picture is chosen. KEYS has the
  // value 2, hence only child 2 may stay active.
  bubble->SetActive(true);
  auto thought = bubble->Get<ThoughtBubble>();
  thought->SetItemType(ITEM_TYPE::KEYS);
  for (int i = 0; i < 19; ++i) EXPECT_EQ(bubble->Child(i)->ActiveSelf(), i == 2) << i;
}

TEST_F(BubbleTemplateTest, SpeechBubbleSpeaksThroughItsWorldSpaceLabel) {
  // Without the TextLabel type there is no label for textObj to refer to, so the test is skipped
  // rather than failed.
  if (!TypeRegistry::Instance().Find("TextLabel")) GTEST_SKIP() << "text labels are not in the build yet";
  auto bubble = world->Instantiate("SpeechBubble", {0, 0, 0});
  EXPECT_FALSE(bubble->ActiveSelf());
  ASSERT_TRUE(bubble->Get<Sprite>());
  EXPECT_TRUE(ArtExists(bubble->Get<Sprite>()->sprite));
  auto speech = bubble->Get<TextBubble>();
  ASSERT_TRUE(speech->textObj);
  EXPECT_EQ(speech->textObj->Object().Parent(), bubble.Get());
  EXPECT_TRUE(speech->textObj->wrap);
  EXPECT_GT(speech->textObj->sortingOrder, bubble->Get<Sprite>()->sortingOrder);
  // SetText must switch the hidden bubble on by itself; nothing here calls SetActive first.
  speech->SetText("I thought we were out of toilet paper.", 3);
  EXPECT_TRUE(bubble->ActiveSelf());
}

}  // namespace
}  // namespace dw::test
