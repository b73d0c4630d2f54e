// The shipped Friday-night walk: the dog arrives beside Iris, she calls for Grant along the street
// to the cave, the mood rises there, her five cave lines come two seconds apart and the rescue
// game follows. No Grant lives in this scene.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "Fixture.h"

namespace dw::test {
namespace {

TEST(EndingWalk, FromTheStreetToTheCaveAndIntoTheRescue) {
  // The first-time help of a fresh data folder is closed at once, as a player would.
  std::string script = WriteTempFile("ending.txt", "3 click HudGroup/Container/HelpPanel/Panel/Close\n");
  std::string out, err;
  ASSERT_EQ(RunBinary({"--headless", "--scene", "neighborhood_Ending", "--frames", "2400", "--probe-every", "10",
                       "--script", script},
                      out, err),
            0)
      << err;
  std::vector<nlohmann::json> probes;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);)
    if (l.rfind("PROBE ", 0) == 0) probes.push_back(nlohmann::json::parse(l.substr(6)));
  ASSERT_FALSE(probes.empty());

  const auto& first = probes.front();
  ASSERT_TRUE(first["iris"].is_object());
  EXPECT_TRUE(first["grant"].is_null()) << "Grant is in the cave, not on the street";
  EXPECT_NEAR(first["dog"]["x"].get<double>(), first["iris"]["x"].get<double>() + 1, 0.3) << "the dog beside her";
  EXPECT_NEAR(first["dog"]["y"].get<double>(), first["iris"]["y"].get<double>() + 1, 0.3);

  std::vector<std::string> said;
  int moodBefore = first["mood"], moodAtCave = -1;
  bool calledForGrant = false, rescue = false;
  for (const auto& p : probes) {
    if (p["scene"] == "tricksCave") {
      rescue = true;
      break;
    }
    const auto& iris = p["iris"];
    if (!iris["speech"].is_string()) continue;
    std::string line = iris["speech"];
    if (line == "Grant?" || line == "Grant!" || line == "Where are you?!") calledForGrant = true;
    if (iris["state"] == "CAVE_PREP") {
      if (moodAtCave < 0) moodAtCave = p["mood"];
      if (said.empty() || said.back() != line) said.push_back(line);
    }
  }
  EXPECT_TRUE(calledForGrant);
  EXPECT_EQ(moodAtCave, moodBefore + 10);
  EXPECT_EQ(said, (std::vector<std::string>{"Oh no!", "Grant is trapped in the cave!", "We have to rescue him.",
                                            "I'll instruct you.", "Remember--we trained for this!"}));
  EXPECT_TRUE(rescue) << "the rescue game never loaded";
}

}  // namespace
}  // namespace dw::test
