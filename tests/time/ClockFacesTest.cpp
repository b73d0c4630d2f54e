// The HUD analogue clock and the overlays that follow the camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TimeHud.h"
#include "platform/Camera.h"

namespace dw::test {
namespace {

using ClockFacesTest = TimeHudTest;

// The hour hand turns -30 degrees an hour and -0.5 a minute, the minute hand -6 a minute. 13:30
// gives -(1 * 30 + 15) = -45 and -180. Hour 12 is not folded to 0, so 12:30 gives -375 while 0:30
// gives -15. The faces change at 8, 18 and 21.
TEST_F(ClockFacesTest, HandsFaceAndSundialForATableOfTimes) {
  struct Row {
    int hour, minute;
    float hourHand, minuteHand;
    const char* face;
    const char* sundial;
  };
  const Row rows[] = {
      {6, 0, -180, 0, "F0", "S2"},          {13, 30, -45, -180, "F1", "S8"},     {20, 1, -240.5f, -6, "F2", "S9"},
      {3, 0, -90, 0, "F0", "S0"},           {4, 55, -147.5f, -330, "F0", "S0"},  {5, 0, -150, 0, "F0", "S1"},
      {7, 59, -239.5f, -354, "F0", "S3"},   {8, 0, -240, 0, "F1", "S4"},         {9, 15, -277.5f, -90, "F1", "S5"},
      {10, 0, -300, 0, "F1", "S6"},         {11, 55, -357.5f, -330, "F1", "S7"}, {12, 0, -360, 0, "F1", "S8"},
      {12, 30, -375, -180, "F1", "S8"},     {0, 30, -15, -180, "F0", "S0"},      {17, 59, -179.5f, -354, "F1", "S8"},
      {18, 55, -207.5f, -330, "F2", "S8"},  {19, 0, -210, 0, "F2", "S9"},        {21, 0, -270, 0, "F3", "S10"},
      {23, 55, -357.5f, -330, "F3", "S10"},
  };
  // The rows jump back and forth in time, so a call must hide whatever the previous row showed.
  // Comparing with a list of one name checks that as well.
  for (const auto& r : rows) {
    hud.face->SetClockByTime(r.hour, r.minute);
    const std::string at = std::to_string(r.hour) + ":" + std::to_string(r.minute);
    EXPECT_FLOAT_EQ(hud.face->hoursHand->LocalRotation(), r.hourHand) << at;
    EXPECT_FLOAT_EQ(hud.face->minutesHand->LocalRotation(), r.minuteHand) << at;
    EXPECT_EQ(hud.ShownChildren("Clock/Face/Faces"), std::vector<std::string>{r.face}) << at;
    EXPECT_EQ(hud.ShownChildren("Clock/Face/Sundial"), std::vector<std::string>{r.sundial}) << at;
  }
}

TEST_F(ClockFacesTest, MissingPicturesLeaveTheRestWorking) {
  hud.face->SetClockByTime(6, 0);
  hud.face->sundialList.clear();          // no sundial: only the face and hands change
  hud.face->clockFacePictures.resize(2);  // two faces, the first one gone
  // The clock can no longer reach F0, so nothing hides it: it stays on beside F1 after the next
  // call. S2 likewise stays from 6:00 because the sundial list is empty.
  hud.face->clockFacePictures[0] = {};
  hud.face->SetClockByTime(13, 30);
  EXPECT_EQ(hud.ShownChildren("Clock/Face/Sundial"), std::vector<std::string>{"S2"});
  EXPECT_EQ(hud.ShownChildren("Clock/Face/Faces"), (std::vector<std::string>{"F0", "F1"}));
  EXPECT_FLOAT_EQ(hud.face->hoursHand->LocalRotation(), -45.0f);
  EXPECT_FLOAT_EQ(hud.face->minutesHand->LocalRotation(), -180.0f);
  // 21:00 calls for the fourth face and the list holds two. F1 is still switched off, which leaves
  // just the unreachable F0.
  hud.face->SetClockByTime(21, 0);  // no face for the late period in this list
  EXPECT_EQ(hud.ShownChildren("Clock/Face/Faces"), std::vector<std::string>{"F0"});
}

TEST_F(ClockFacesTest, TheDayClockTurnsTheHandsOnEveryStep) {
  Step(1, 0.25f);
  EXPECT_FLOAT_EQ(hud.face->hoursHand->LocalRotation(), -180.0f);
  SetTime(13, 25);
  // The frame before has already counted a quarter second, so three more complete the one-second
  // step from 13:25 to 13:30.
  Step(3, 0.25f);
  EXPECT_FLOAT_EQ(hud.face->hoursHand->LocalRotation(), -45.0f);
  EXPECT_FLOAT_EQ(hud.face->minutesHand->LocalRotation(), -180.0f);
}

TEST_F(ClockFacesTest, OverlaysFollowTheCameraAndKeepTheirDepth) {
  auto camObj = NewObject("Camera");
  camObj->SetLocalPosition({3, 4, -10});
  camObj->Add<Camera>();
  world->AddRoot(camObj);
  Step();  // the clock hides the day-change pictures when it starts
  auto& night = hud.clock->nightChangeOverlay->Object();
  night.SetActive(true);
  Step();
  // x and y come from the camera, while z stays at the overlay's own -7 and not the camera's -10.
  EXPECT_EQ(night.Position(), (Vec3{3, 4, -7}));
  camObj->SetPosition({-12.5f, 0.5f, -10});
  Step();
  EXPECT_EQ(night.Position(), (Vec3{-12.5f, 0.5f, -7}));
  EXPECT_EQ(hud.root->Find("Clock/Tints/Morning")->Position(), (Vec3{-12.5f, 0.5f, -5}));

  // A tint shown by the clock's step is in place for that frame's drawing already.
  camObj->SetPosition({30, -4, -10});
  SetTime(20, 0);
  // No frame runs between this call and the check, so the call itself must move the evening tint
  // to the camera.
  hud.clock->FinishLoadData();
  EXPECT_EQ(hud.root->Find("Clock/Tints/Evening")->Position(), (Vec3{30, -4, -5}));
}

}  // namespace
}  // namespace dw::test
