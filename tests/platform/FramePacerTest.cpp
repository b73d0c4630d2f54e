// Pacing the desktop loop: a present that only says it waits for the display must not leave the
// loop spinning; one that really waits is left alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/FramePacer.h"

namespace dw::test {
namespace {

// One simulated run of equal frames. No time really passes: the pacer is told how long each frame
// took and answers how long to wait.
struct PaceCase {
  const char* name;
  int hz;
  bool vsyncReported, software;
  double spent;         // seconds each frame takes before the pacer is asked
  int frames;           // frames run
  int firstPacedFrame;  // 1-based; 0 = never waits
};

void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.name; }

class PaceCases : public ::testing::TestWithParam<PaceCase> {};

TEST_P(PaceCases, WaitsOutTheRestOfTheDisplayPeriodOnlyWhereThePresentDoesNot) {
  const PaceCase& c = GetParam();
  FramePacer pacer(c.hz, c.vsyncReported, c.software);
  // Worked out separately from the pacer, with the same fallback to 60 Hz when the rate is
  // unknown.
  const double period = 1.0 / (c.hz > 0 ? c.hz : 60);
  EXPECT_DOUBLE_EQ(pacer.Period(), period);
  int firstPaced = 0;
  for (int f = 1; f <= c.frames; ++f) {
    double wait = pacer.WaitAfter(c.spent);
    if (wait > 0 && firstPaced == 0) {
      firstPaced = f;
      // At 60 Hz a frame of 2 ms leaves about 14.7 ms to wait, at 144 Hz about 4.9 ms.
      EXPECT_NEAR(wait, period - c.spent, 1e-9) << "the rest of the period";
    }
    if (firstPaced) {
      EXPECT_GT(wait, 0) << "frame " << f << ": once paced, always paced";
    }
  }
  EXPECT_EQ(firstPaced, c.firstPacedFrame);
}

// A software renderer is paced from its first frame even though it reports vsync. Otherwise
// reported vsync is trusted until 30 quick frames in a row have shown that presents do not wait. A
// frame of 50 ms is already past the period of 16.7 ms, so nothing is left to wait.
INSTANTIATE_TEST_SUITE_P(Desktop, PaceCases,
                         ::testing::Values(PaceCase{"software_renderer_reporting_vsync", 60, true, true, 0.002, 5, 1},
                                           PaceCase{"no_vsync", 60, false, false, 0.002, 5, 1},
                                           PaceCase{"vsync_that_really_waits", 60, true, false, 1.0 / 60, 200, 0},
                                           PaceCase{"vsync_reported_but_presents_never_wait", 60, true, false, 0.002,
                                                    40, 30},
                                           PaceCase{"frames_slower_than_the_display", 60, false, false, 0.05, 10, 0},
                                           PaceCase{"unknown_rate_assumes_sixty", 0, false, false, 0.002, 3, 1},
                                           PaceCase{"fast_display", 144, true, true, 0.002, 3, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FramePacer, AnOccasionalQuickFrameUnderRealVsyncIsNoReasonToDistrustIt) {
  FramePacer pacer(60, true, false);
  // Every tenth frame is quick, 30 of the 300 in all. That many in a row would start the pacing,
  // so the full frames between them must keep the evidence from adding up.
  for (int f = 0; f < 300; ++f) EXPECT_EQ(pacer.WaitAfter(f % 10 == 0 ? 0.001 : 1.0 / 60), 0) << f;
  EXPECT_FALSE(pacer.Pacing());
}

}  // namespace
}  // namespace dw::test
