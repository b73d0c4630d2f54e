// Gamepads as the game sees them: pads plugged in and pulled out, what a backend may not hand in,
// the stick's dead zone, and what the buttons and the stick become (PadRoute): the arrows in eight
// directions, A the press, B back, a quick tap still seen once. SDL's controller events go the
// same way.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/Gamepad.h"
#include "platform/Input.h"
#include "platform/PadRoute.h"
#include "platform/sdl/EventPump.h"

namespace dw {
namespace {

// Pad state is static and outlives a test, so the fixture resets it on both sides of each one. A
// test connects pads, then runs frames by hand: the callback given to Frame plays the backend and
// reports buttons, axes or SDL events, and PadRoute turns them into keys before the checks read
// Keys, Input and Gamepad. What is pressed lasts one frame, while what is held stays until it is
// let go.
class GamepadTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    Input::ResetStatics();
    PadRoute::ResetStatics();
  }
  // One frame as a backend runs it: clear, then the events, then the route before the world.
  template <class Events>
  static void Frame(Events events) {
    // Clearing has to come first: done after the events, it would wipe the presses they had just
    // made before a check could see them.
    Input::BeginFrame();
    events();
    // The route runs after the events so that the keys show this frame's buttons and stick, not
    // those of the frame before.
    PadRoute::Update();
  }
  static void Frame() {
    // A frame in which nothing arrives tells a held button from a pressed one: the hold lasts, the
    // press is gone.
    Frame([] {});
  }
};

TEST_F(GamepadTest, PadsComeAndGoAndWhatCannotBeTakenIsRefusedWithAReason) {
  EXPECT_EQ(Gamepad::Connect(3), "");
  EXPECT_EQ(Gamepad::Connect(3), "") << "a second notice of the same pad is no second pad";
  EXPECT_EQ(Gamepad::Connected(), 1);
  struct Refused {
    std::string why, expected;
  };
  // The calls run in order as the array is filled, with pad 3 connected and pad 4 not, so each one
  // is refused for the reason beside it. The reason is matched as a part of the message, not as
  // the whole of it.
  const Refused cases[] = {
      {Gamepad::Connect(-1), "pad id -1 is outside 0..1048576"},
      {Gamepad::Connect(Gamepad::kMaxPadId + 1), "is outside"},
      {Gamepad::Disconnect(4), "no pad 4 is connected"},
      {Gamepad::SetButton(4, PadButton::A, true), "no pad 4 is connected"},
      {Gamepad::SetButton(3, PadButton::NONE, true), "not a pad button"},
      {Gamepad::SetAxis(3, PadAxis::LEFT_X, std::numeric_limits<float>::quiet_NaN()), "finite"},
      {Gamepad::SetAxis(3, PadAxis::LEFT_Y, std::numeric_limits<float>::infinity()), "finite"},
      {Gamepad::SetAxis(3, static_cast<PadAxis>(7), 0.5f), "not a pad axis"},
  };
  for (const auto& c : cases) EXPECT_NE(c.why.find(c.expected), std::string::npos) << c.why;
  // With the cap at 8 this connects ids 10 to 16, seven pads, which together with pad 3 fill every
  // place. Id 99 is within the range, so only the count can refuse it.
  for (int id = 10; id < 10 + Gamepad::kMaxPads - 1; ++id) EXPECT_EQ(Gamepad::Connect(id), "");
  EXPECT_EQ(Gamepad::Connect(99), "already 8 pads connected");
  EXPECT_EQ(Gamepad::Connected(), Gamepad::kMaxPads);
  EXPECT_FALSE(Gamepad::InUse()) << "plugging in is not playing";
}

TEST_F(GamepadTest, UnpluggedPadLetsGoOfWhatItHeldAndAnotherPadKeepsHolding) {
  Gamepad::Connect(1);
  Gamepad::Connect(2);
  // Pad 1 contradicts itself here, d-pad right and stick fully left, while pad 2 holds the same
  // arrow as pad 1's d-pad.
  Frame([] {
    Gamepad::SetButton(1, PadButton::DPAD_RIGHT, true);
    Gamepad::SetButton(2, PadButton::DPAD_RIGHT, true);
    Gamepad::SetAxis(1, PadAxis::LEFT_X, -1);
  });
  EXPECT_TRUE(Keys::Held(Key::RIGHT)) << "the d-pad goes before a stick";
  Frame([] { Gamepad::Disconnect(2); });
  EXPECT_TRUE(Keys::Held(Key::RIGHT)) << "pad 1 still holds it";
  // Pad 1's button and stick must go together: if only the button were dropped, its stick, still
  // at -1, would now hold LEFT.
  Frame([] { Gamepad::Disconnect(1); });
  EXPECT_FALSE(Keys::Held(Key::RIGHT));
  EXPECT_FALSE(Keys::Held(Key::LEFT)) << "the stick of a pad gone is at rest";
  EXPECT_EQ(Gamepad::Stick().x, 0);
}

TEST_F(GamepadTest, StickWalksInEightDirectionsOutsideItsDeadZone) {
  Gamepad::Connect(0);
  struct Case {
    float x, y;
    bool up, down, left, right;
  };
  // The first two rows lie about 0.28 and 0.29 from the centre and count as rest. In the last row
  // 0.3 up against 0.9 across is about 18 degrees off the horizontal, closer to 0 than to the
  // corner's 45, so only RIGHT is held.
  const Case cases[] = {
      {0.2f, 0.2f, false, false, false, false},    // inside the dead zone: at rest
      {0.0f, -0.29f, false, false, false, false},  // just inside
      {0.0f, -0.5f, true, false, false, false},    // y grows downwards
      {0.0f, 1.0f, false, true, false, false},
      {-1.0f, 0.1f, false, false, true, false},
      {0.9f, 0.0f, false, false, false, true},
      {0.7f, -0.7f, true, false, false, true},  // a diagonal holds two arrows
      {-0.6f, 0.6f, false, true, true, false},
      {0.9f, -0.3f, false, false, false, true},  // nearer the side than the corner
  };
  // The pad is not reset between rows, so each frame must also let go of the last row's arrows:
  // after up and right, the next row holds down and left alone.
  for (const Case& c : cases) {
    Frame([&] {
      Gamepad::SetAxis(0, PadAxis::LEFT_X, c.x);
      Gamepad::SetAxis(0, PadAxis::LEFT_Y, c.y);
    });
    const std::string at = "stick at " + std::to_string(c.x) + ", " + std::to_string(c.y);
    EXPECT_EQ(Keys::Held(Key::UP), c.up) << at;
    EXPECT_EQ(Keys::Held(Key::DOWN), c.down) << at;
    EXPECT_EQ(Keys::Held(Key::LEFT), c.left) << at;
    EXPECT_EQ(Keys::Held(Key::RIGHT), c.right) << at;
  }
  // Both axes at 1 make a raw length of about 1.41, which Stick must bring back to 1.
  Frame([] { Gamepad::SetAxis(0, PadAxis::LEFT_X, 1.0f), Gamepad::SetAxis(0, PadAxis::LEFT_Y, 1.0f); });
  EXPECT_NEAR(std::hypot(Gamepad::Stick().x, Gamepad::Stick().y), 1.0f, 1e-5) << "a corner is no faster";
}

TEST_F(GamepadTest, AIsThePressBIsBackAndAQuickTapIsSeenOnce) {
  Gamepad::Connect(0);
  // Pressed and let go before the frame ran: the frame still sees it pressed.
  Frame([] {
    Gamepad::SetButton(0, PadButton::A, true);
    Gamepad::SetButton(0, PadButton::A, false);
  });
  EXPECT_TRUE(Keys::Pressed(Key::PRESS));
  EXPECT_FALSE(Keys::Held(Key::PRESS));
  Frame();
  EXPECT_FALSE(Keys::Pressed(Key::PRESS)) << "once";
  // Nothing reports A again in the empty frame that follows, yet it stays held until a release
  // arrives.
  Frame([] { Gamepad::SetButton(0, PadButton::A, true); });
  Frame();
  EXPECT_TRUE(Keys::Held(Key::PRESS));
  EXPECT_FALSE(Keys::Pressed(Key::PRESS)) << "held is not pressed again";
  Frame([] { Gamepad::SetButton(0, PadButton::B, true); });
  EXPECT_TRUE(Input::EscapePressed());
  Frame();
  EXPECT_FALSE(Input::EscapePressed()) << "B held is one back, not one a frame";
  EXPECT_TRUE(Gamepad::InUse());
  // The pointer takes over at once, outside any frame and with A and B still down.
  Input::PointerDown({5, 5});
  EXPECT_FALSE(Gamepad::InUse()) << "the pointer took over";
}

TEST_F(GamepadTest, KeyboardAndPadHoldTheSameKeyApart) {
  Gamepad::Connect(0);
  // Both devices hold UP, and the order matters to InUse: the pad reports after the keyboard, so
  // it counts as the one in use.
  Frame([] {
    Keys::Press(Key::UP);
    Gamepad::SetButton(0, PadButton::DPAD_UP, true);
  });
  EXPECT_TRUE(Gamepad::InUse()) << "the pad moved last";
  Frame([] { Gamepad::SetButton(0, PadButton::DPAD_UP, false); });
  EXPECT_TRUE(Keys::Held(Key::UP)) << "the keyboard still holds it";
  Frame([] { Keys::Release(Key::UP); });
  EXPECT_FALSE(Keys::Held(Key::UP));
  // The route still runs after this key press, and with no change on the pad it must not claim the
  // input back.
  Frame([] { Keys::Press(Key::NEXT); });
  EXPECT_FALSE(Gamepad::InUse()) << "the keyboard took over";
}

TEST_F(GamepadTest, ControllerEventsOfSdlReachTheSamePads) {
  EventPump pump(nullptr, nullptr);
  Gamepad::Connect(42);  // as an opened controller's instance id would be
  // One event is reused throughout. SDL_Event is a union read according to its type, so the fields
  // of each kind are filled in after the type is set.
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.which = 42;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
  Frame([&] { pump.Feed(e); });
  EXPECT_TRUE(Gamepad::Pressed(PadButton::Y));
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = 42;
  e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  e.caxis.value = -32768;
  Frame([&] { pump.Feed(e); });
  EXPECT_TRUE(Keys::Held(Key::UP)) << "pushed up to the end";
  // The axis is still LEFTY, so this value would mean fully down if the id were ignored; UP
  // staying held shows that the event was dropped.
  e.caxis.which = 7;  // a controller never opened
  e.caxis.value = 32767;
  Frame([&] { pump.Feed(e); });
  EXPECT_TRUE(Keys::Held(Key::UP)) << "an unknown controller changes nothing";
  e.type = SDL_CONTROLLERDEVICEREMOVED;
  e.cdevice.which = 9;
  Frame([&] { pump.Feed(e); });
  EXPECT_EQ(Gamepad::Connected(), 1) << "one never opened is not closed";
}

TEST_F(GamepadTest, RumbleReachesTheMotorOnlyWithAPadAndWithinBounds) {
  float strength = -1, seconds = -1;
  int calls = 0;
  // The callback writes to this test's locals by reference, so it has to be removed before they go
  // out of scope.
  Gamepad::SetRumbler([&](float s, float t) {
    strength = s;
    seconds = t;
    ++calls;
  });
  Gamepad::Rumble(0.5f, 0.2f);
  EXPECT_EQ(calls, 0) << "no pad, no buzz";
  Gamepad::Connect(0);
  // Strength 4 is cut to 1 and 60 seconds to 2. RumblesAsked counts this request and the earlier
  // one that had no pad to reach.
  Gamepad::Rumble(4.0f, 60.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(strength, 1.0f);
  EXPECT_EQ(seconds, 2.0f) << "a long buzz is cut short";
  EXPECT_EQ(Gamepad::RumblesAsked(), 2);
  Gamepad::SetRumbler(nullptr);
}

}  // namespace
}  // namespace dw
