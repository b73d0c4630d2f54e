// The desktop window's events as Input: presses and releases by mouse and touch, including a
// press released before the frame that sees it (a quick click or a touchpad tap).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixture.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/sdl/EventPump.h"

namespace dw::test {
namespace {

// Fills only the button fields, so it suits button events and not motion. `which` tells a real
// mouse from the copies SDL makes of touches, which carry SDL_TOUCH_MOUSEID.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not in pixels. The finger id
// is the same in each event, so a release belongs to the press before it.
SDL_Event Finger(Uint32 type, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = 7;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// What one frame's update sees of the pointer.
struct Seen {
  bool held, pressed, released;
  bool operator==(const Seen&) const = default;
};
// Found by GoogleTest through the argument's type, so a failed comparison prints the three flags
// rather than raw bytes.
void PrintTo(const Seen& s, std::ostream* os) {
  *os << "{held " << s.held << ", pressed " << s.pressed << ", released " << s.released << "}";
}

// `seen` needs one entry for each entry of `framesOfEvents`, and an empty list there is a frame
// without events.
struct PumpCase {
  const char* name;
  std::vector<std::vector<SDL_Event>> framesOfEvents;  // events arriving before each frame
  std::vector<Seen> seen;
};

void PrintTo(const PumpCase& c, std::ostream* os) { *os << c.name; }

// Input keeps its state in statics shared by the whole test binary. Resetting on both sides keeps
// a press from leaking into or out of a case.
class PumpCases : public ::testing::TestWithParam<PumpCase> {
 protected:
  void SetUp() override { Input::ResetStatics(); }
  void TearDown() override { Input::ResetStatics(); }
};

TEST_P(PumpCases, EveryPressIsHeldForOneFrameUpdate) {
  const PumpCase& c = GetParam();
  EventPump pump(nullptr, nullptr);
  std::vector<Seen> seen;
  for (const auto& events : c.framesOfEvents) {
    // BeginFrame comes before the frame's events, or it would clear the edges they set. In a frame
    // without events it is the only call made, so a release held back from the frame before must
    // come out of it.
    Input::BeginFrame();
    for (const SDL_Event& e : events) pump.Feed(e);
    seen.push_back({Input::PointerHeld(), Input::PointerPressed(), Input::PointerReleased()});
  }
  EXPECT_EQ(seen, c.seen);
}

const Seen kIdle{false, false, false}, kFresh{true, true, false}, kHeld{true, false, false}, kUp{false, false, true};

// A release in the same frame as its press is reported one frame later. When the next frame brings
// a new press, that frame shows the old release and the new press together, hence {true, true,
// true}, and the second release follows in the third. Two clicks within one frame merge into one
// press and one release. The last argument turns the case names into test names, so they may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Desktop, PumpCases,
    ::testing::Values(PumpCase{"quick_click_within_one_frame",
                               {{Mouse(SDL_MOUSEBUTTONDOWN, 40, 50), Mouse(SDL_MOUSEBUTTONUP, 40, 50)}, {}, {}},
                               {kFresh, kUp, kIdle}},
                      PumpCase{"click_over_two_frames",
                               {{Mouse(SDL_MOUSEBUTTONDOWN, 40, 50)}, {Mouse(SDL_MOUSEBUTTONUP, 40, 50)}, {}},
                               {kFresh, kUp, kIdle}},
                      PumpCase{"held_press",
                               {{Mouse(SDL_MOUSEBUTTONDOWN, 40, 50)}, {}, {Mouse(SDL_MOUSEBUTTONUP, 40, 50)}},
                               {kFresh, kHeld, kUp}},
                      PumpCase{"double_click_within_one_frame_is_one_press",
                               {{Mouse(SDL_MOUSEBUTTONDOWN, 40, 50), Mouse(SDL_MOUSEBUTTONUP, 40, 50),
                                 Mouse(SDL_MOUSEBUTTONDOWN, 40, 50), Mouse(SDL_MOUSEBUTTONUP, 40, 50)},
                                {}},
                               {kFresh, kUp}},
                      PumpCase{"release_then_new_press_in_the_next_frame",
                               {{Mouse(SDL_MOUSEBUTTONDOWN, 40, 50), Mouse(SDL_MOUSEBUTTONUP, 40, 50)},
                                {Mouse(SDL_MOUSEBUTTONDOWN, 60, 50), Mouse(SDL_MOUSEBUTTONUP, 60, 50)},
                                {}},
                               {kFresh, Seen{true, true, true}, kUp}},
                      PumpCase{"quick_touch_tap",
                               {{Finger(SDL_FINGERDOWN, 0.5f, 0.5f), Finger(SDL_FINGERUP, 0.5f, 0.5f)}, {}},
                               {kFresh, kUp}},
                      PumpCase{"mouse_copies_of_touches_are_ignored",
                               {{Mouse(SDL_MOUSEBUTTONDOWN, 40, 50, SDL_TOUCH_MOUSEID),
                                 Mouse(SDL_MOUSEBUTTONUP, 40, 50, SDL_TOUCH_MOUSEID)}},
                               {kIdle}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EventPumpPosition, AQuickClickIsHeldWhereItWasReleased) {
  Input::ResetStatics();
  EventPump pump(nullptr, nullptr);
  Input::BeginFrame();
  pump.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 40, 50));
  pump.Feed(Mouse(SDL_MOUSEBUTTONUP, 44, 52));
  // Only the release is put off to the next frame; its position applies at once, while the press
  // still counts as held.
  EXPECT_EQ(Input::PointerPosition(), (Vec2{44, 52}));
  Input::ResetStatics();
}

// Closing the window asks the game to close and runs exactly the frames it is granted to save in;
// closing again meanwhile (an impatient second click) grants no more.
TEST(EventPumpClosing, TheWindowClosesAfterTheGameIsGrantedItsClosingFrames) {
  Application::ResetStatics();
  EventPump pump(nullptr, nullptr);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Asking before the window is closed must not use up any of the closing frames.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(pump.FrameAllowed()) << "an open window runs on";
  EXPECT_FALSE(Application::Closing());
  pump.Feed(quit);
  EXPECT_TRUE(Application::Closing());
  int ran = 0;
  // The limit of 100 turns a pump that never stops into a failed comparison instead of a hang.
  while (pump.FrameAllowed() && ran < 100) {
    ++ran;
    // Sent after one granted frame is spent. If it renewed the grant, the loop would run
    // kClosingFrames + 1 times.
    if (ran == 1) pump.Feed(quit);
  }
  EXPECT_EQ(ran, Application::kClosingFrames);
  EXPECT_FALSE(pump.FrameAllowed()) << "spent frames stay spent";
  EXPECT_FALSE(Application::QuitRequested()) << "closing is not the game's own quit";
  Application::ResetStatics();
}

}  // namespace
}  // namespace dw::test
