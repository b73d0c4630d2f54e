// SDL's game controllers end to end, with a controller SDL itself makes up (a virtual one: no pad
// is plugged into a test machine): plugged in after start, its buttons and stick reach the game's
// keys through the window's event pump, a delivery's buzz reaches its motor, and pulled out it lets
// go of what it held.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/Gamepad.h"
#include "platform/Input.h"
#include "platform/PadRoute.h"
#include "platform/sdl/EventPump.h"

namespace dw {
namespace {

struct Motor {
  int calls = 0;
  Uint16 low = 0;
};

int SDLCALL Rumble(void* userdata, Uint16 low, Uint16) {
  auto* m = static_cast<Motor*>(userdata);
  ++m->calls;
  m->low = low;
  return 0;
}

class ControllersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    Input::ResetStatics();
    PadRoute::ResetStatics();
  }
  void TearDown() override {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    Input::ResetStatics();
    PadRoute::ResetStatics();
  }
  // A frame as the desktop runs it: clear, every pending event, then the route.
  void Frame(EventPump& pump) {
    Input::BeginFrame();
    SDL_JoystickUpdate();
    pump.Poll();
    PadRoute::Update();
  }
};

TEST_F(ControllersTest, AVirtualControllerPlugsInPlaysBuzzesAndPullsOut) {
  EventPump pump(nullptr, nullptr);
  Frame(pump);
  ASSERT_EQ(Gamepad::Connected(), 0);

  Motor motor;
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "test pad";
  desc.userdata = &motor;
  desc.Rumble = Rumble;
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(index);  // the test's own hold, to move its buttons
  ASSERT_NE(stick, nullptr);
  Frame(pump);
  EXPECT_EQ(Gamepad::Connected(), 1) << "plugged in while the game runs";

  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  Frame(pump);
  EXPECT_TRUE(Keys::Pressed(Key::PRESS)) << "A is the press";
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  Frame(pump);
  EXPECT_TRUE(Keys::Held(Key::LEFT)) << "the stick pushed left";
  EXPECT_FALSE(Keys::Held(Key::PRESS));

  Gamepad::Rumble(0.5f, 0.25f);
  EXPECT_EQ(motor.calls, 1) << "the delivery's buzz reaches the motor";
  EXPECT_NEAR(motor.low, 32767, 2);

  SDL_JoystickClose(stick);
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
  Frame(pump);
  EXPECT_EQ(Gamepad::Connected(), 0) << "pulled out";
  EXPECT_FALSE(Keys::Held(Key::LEFT)) << "and what it held is let go";
}

}  // namespace
}  // namespace dw
