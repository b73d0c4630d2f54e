// Input that arrives between frames: a press and its release land in different frames, order is
// kept, and a stalled page cannot queue without bound.
#include <gtest/gtest.h>

#include "platform/InputQueue.h"

namespace dw {
namespace {

using K = InputQueue::Kind;

// Tests push events as they would arrive between frames, then step frame by frame and read Input
// and Keys. One Feed may leave events waiting: a pointer release does not share a frame with its
// press, though a game key's may. The queue is new for each test, but Input is static and is reset
// around it.
class InputQueueTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::ResetStatics(); }
  void TearDown() override { Input::ResetStatics(); }
  void Frame() {
    Input::BeginFrame();
    q.Feed();
  }
  InputQueue q;
};

TEST_F(InputQueueTest, AQuickTapIsPressedInOneFrameAndReleasedInTheNext) {
  q.Push(K::DOWN, {10, 20});
  q.Push(K::MOVE, {12, 22});
  q.Push(K::UP, {14, 24});
  // The first frame takes the press and the move, so x is 12, and stops before the release; the
  // second takes the release, and x becomes 14.
  Frame();
  EXPECT_TRUE(Input::PointerPressed());
  EXPECT_TRUE(Input::PointerHeld());
  EXPECT_FALSE(Input::PointerReleased());
  EXPECT_EQ(Input::PointerPosition().x, 12) << "the move before the release still applies";
  Frame();
  EXPECT_FALSE(Input::PointerPressed());
  EXPECT_TRUE(Input::PointerReleased());
  EXPECT_FALSE(Input::PointerHeld());
  EXPECT_EQ(Input::PointerPosition().x, 14) << "released where the finger left";
  Frame();
  EXPECT_FALSE(Input::PointerReleased());
  EXPECT_EQ(q.Pending(), 0u);
}

TEST_F(InputQueueTest, TwoTapsInOneFrameBecomeFourFrames) {
  for (int i = 0; i < 2; ++i) {
    q.Push(K::DOWN, {1, 1});
    q.Push(K::UP, {1, 1});
  }
  int presses = 0, releases = 0;
  // Four events need four frames: the second press also waits for the frame after the first
  // release.
  for (int f = 0; f < 4; ++f) {
    Frame();
    presses += Input::PointerPressed();
    releases += Input::PointerReleased();
    EXPECT_FALSE(Input::PointerPressed() && Input::PointerReleased()) << "frame " << f;
  }
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(releases, 2);
}

TEST_F(InputQueueTest, KeysAndFocusArriveWithTheFrameTheyBelongTo) {
  q.Push(K::ESCAPE);
  q.Push(K::FOCUS_LOST);
  Frame();
  EXPECT_TRUE(Input::EscapePressed());
  EXPECT_TRUE(Input::FocusLost());
  q.Push(K::FOCUS_GAINED);
  Frame();
  EXPECT_FALSE(Input::EscapePressed());
  EXPECT_TRUE(Input::HasFocus());
}

TEST_F(InputQueueTest, AGameKeyTappedBetweenFramesCountsOnceAndAHeldOneStaysDown) {
  // Unlike a pointer tap, both halves of this one are fed in a single frame, leaving the key
  // pressed but not held.
  q.PushKey(true, Key::PRESS);
  q.PushKey(false, Key::PRESS);
  q.PushKey(true, Key::LEFT);
  Frame();
  EXPECT_TRUE(Keys::Pressed(Key::PRESS)) << "a tap between frames is still a press";
  EXPECT_FALSE(Keys::Held(Key::PRESS));
  EXPECT_TRUE(Keys::Down(Key::LEFT));
  Frame();
  EXPECT_FALSE(Keys::Pressed(Key::PRESS));
  EXPECT_FALSE(Keys::Pressed(Key::LEFT)) << "pressed once, then only held";
  EXPECT_TRUE(Keys::Held(Key::LEFT));
  // No release of LEFT is ever pushed; losing focus alone has to end the hold.
  q.Push(K::FOCUS_LOST);
  Frame();
  EXPECT_FALSE(Keys::Held(Key::LEFT)) << "the page away lets go of every key";
}

TEST_F(InputQueueTest, AFullQueueDropsMovesFirstThenNewEvents) {
  q.Push(K::DOWN, {0, 0});
  // With the press and the release this makes 52 events more than fit. The release comes when the
  // queue is already full, so a move must give up its place, and the press at the front must
  // survive too.
  for (size_t i = 0; i < InputQueue::kMaxQueued + 50; ++i) q.Push(K::MOVE, {static_cast<float>(i), 0});
  q.Push(K::UP, {5, 5});
  EXPECT_EQ(q.Pending(), InputQueue::kMaxQueued);
  Frame();
  EXPECT_TRUE(Input::PointerPressed());
  Frame();
  EXPECT_TRUE(Input::PointerReleased()) << "the release is kept over old moves";
}

}  // namespace
}  // namespace dw
