// The desktop game's step per frame: real time between frames, capped, and none of the time a
// frame was held off the screen while its pictures were made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/FrameClock.h"

namespace dw::test {
namespace {

struct Turn {
  double start;      // the frame starts
  double heldUntil;  // it is shown then (as it starts: not held)
  double expectedStep;
};

struct ClockCase {
  const char* name;
  std::vector<Turn> turns;
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class ClockCases : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockCases, StepsByTheTimeSinceTheLastFrameWasShownCapped) {
  FrameClock clock(0.1);
  for (const Turn& t : GetParam().turns) {
    EXPECT_NEAR(clock.Step(t.start, 1.0 / 60), t.expectedStep, 1e-9) << "frame at " << t.start;
    if (t.heldUntil > t.start) clock.HeldUntil(t.heldUntil);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, ClockCases,
    ::testing::Values(ClockCase{"Paced", {{5.0, 5.0, 1.0 / 60}, {5.02, 5.02, 0.02}, {5.05, 5.05, 0.03}}},
                      ClockCase{"AStallIsCapped", {{5.0, 5.0, 1.0 / 60}, {7.0, 7.0, 0.1}, {7.01, 7.01, 0.01}}},
                      // The scene change's frame waits 0.3 s for its pictures; the frame after it moves the game
                      // on by the time since it was shown, as if the wait had not been.
                      ClockCase{"AHeldFrameStepsNoneOfItsWait",
                                {{5.0, 5.0, 1.0 / 60}, {5.02, 5.32, 0.02}, {5.34, 5.34, 0.02}}},
                      ClockCase{"AHeldFirstFrame", {{5.0, 5.5, 1.0 / 60}, {5.52, 5.52, 0.02}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw::test
