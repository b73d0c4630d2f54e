// The sandbox scene run headless: a ball rolls through a trigger into a wall while the HUD's
// button and toggle are clicked by path and the trigger is tapped. The same run on a phone held
// upright must give the same story, since clicks find their controls through the layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Fixture.h"

namespace dw::test {
namespace {

struct ScreenSize {
  const char* size;
};
inline void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.size; }

class Sandbox : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(Sandbox, ContactsTapAndClicksInOrder) {
  std::string snapshots = std::filesystem::path(WriteTempFile("sandbox.keep", "")).parent_path().string();
  std::string out, err;
  int rc = RunBinary({"--headless", "--scene", std::string(DOGWEEK_TEST_SCENES) + "/sandbox.json", "--script",
                      std::string(DOGWEEK_TEST_SCENES) + "/sandbox.script", "--frames", "210", "--screen",
                      GetParam().size, "--snapshot-dir", snapshots},
                     out, err);
  ASSERT_EQ(rc, 0) << err;
  EXPECT_EQ(err, "");
  std::vector<std::string> log;
  std::vector<nlohmann::json> probes;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("PROBE ", 0) == 0)
      probes.push_back(nlohmann::json::parse(l.substr(6)));
    else
      log.push_back(l);
  }
  std::vector<std::string> expected = {
      "ball clicked kick",    // frame 11: the release over the button
      "ball switched False",  // frame 21: the toggle was on
      "zone Tapped",          // frame 30: a world tap on the trigger
      // The zone came into the world first, so it hears each contact first.
      "zone TriggerEntered Ball solid", "ball TriggerEntered Zone trigger", "zone TriggerExited Ball solid",
      "ball TriggerExited Zone trigger",
      // Static walls hear nothing: the ball carries the only logger that moves into them.
      "ball CollisionEntered RightWall solid"};
  EXPECT_EQ(log, expected);
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(probes[0]["frame"], 40);
  EXPECT_EQ(probes[1]["frame"], 210);
  EXPECT_EQ(probes[1]["scene"], "sandbox");
  EXPECT_TRUE(std::filesystem::exists(snapshots + "/sandbox-resting.png"));
}

INSTANTIATE_TEST_SUITE_P(Screens, Sandbox, ::testing::Values(ScreenSize{"1280x720"}, ScreenSize{"720x1280"}),
                         [](const auto& info) { return std::string(info.param.size); });

}  // namespace
}  // namespace dw::test
