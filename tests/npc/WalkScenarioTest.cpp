// Headless run of the npc test scene: a stand-in character walks the house network towards the
// bed, the front door, the other bed and the backyard, speaking and thinking where it lingers.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Fixture.h"
#include "platform/TypeRegistry.h"

namespace dw::test {
namespace {

struct WalkRun {
  std::vector<std::string> reached;          // node names in arrival order
  std::map<std::string, long> firstReached;  // node -> first arrival frame
  std::vector<std::pair<long, std::string>> says;
  std::vector<nlohmann::json> probes;        // index = frame - 1
};

WalkRun WalkTheHouse(int frames) {
  std::string out, err;
  int rc = RunBinary({"--headless", "--scene", DOGWEEK_TEST_SCENES "/npc_walk.json", "--frames",
                      std::to_string(frames), "--dt", "0.05", "--probe-every", "1"},
                     out, err);
  EXPECT_EQ(rc, 0) << err;
  WalkRun run;
  std::istringstream lines(out);
  std::string line;
  const std::string reached = "Walker reached ", says = "Walker says \"";
  while (std::getline(lines, line)) {
    if (line.rfind("PROBE ", 0) == 0) {
      run.probes.push_back(nlohmann::json::parse(line.substr(6)));
    } else if (line.rfind(reached, 0) == 0) {
      auto at = line.find(" at frame ");
      std::string node = line.substr(reached.size(), at - reached.size());
      run.reached.push_back(node);
      run.firstReached.emplace(node, std::stol(line.substr(at + 10)));
    } else if (line.rfind(says, 0) == 0) {
      auto at = line.rfind("\" at frame ");
      run.says.emplace_back(std::stol(line.substr(at + 11)), line.substr(says.size(), at - says.size()));
    }
  }
  return run;
}

TEST(WalkScenario, CharacterWalksNodeToNodeWithBubblesAtTheRightFrames) {
  EnsureComponentsRegistered();
  if (!TypeRegistry::Instance().Find("TextLabel")) GTEST_SKIP() << "text labels are not in the build yet";
  WalkRun run = WalkTheHouse(800);
  ASSERT_EQ(run.probes.size(), 800u);

  const std::vector<std::string> route = {
      "Hall18North", "IrisBed", "Hall18North", "Hall12North", "Hall6North", "FrontDoor",
      "Hall6North", "Hall12North", "Hall18North", "Hall24North", "Hall30North", "GrantBed",
      "Hall30North", "Hall35North", "Backyard"};
  ASSERT_GE(run.reached.size(), route.size());
  EXPECT_EQ(std::vector<std::string>(run.reached.begin(), run.reached.begin() + route.size()), route);

  // It speaks where it lingers, in the frame it arrives.
  ASSERT_GE(run.says.size(), 4u);
  EXPECT_EQ(run.says[0], (std::pair<long, std::string>{run.firstReached["IrisBed"],
                                                        "I thought we were out of toilet paper."}));
  EXPECT_EQ(run.says[1].first, run.firstReached["FrontDoor"]);
  EXPECT_EQ(run.says[2].first, run.firstReached["GrantBed"]);
  EXPECT_EQ(run.says[3].first, run.firstReached["Backyard"]);

  for (auto& [frame, text] : run.says) {
    SCOPED_TRACE(text);
    // A 2.02 s line at 0.05 s per frame: up for the arrival frame and the next 40, gone in the 41st.
    for (long f = frame; f <= frame + 40; ++f) EXPECT_EQ(run.probes[f - 1]["walker"]["speech"], text) << f;
    EXPECT_TRUE(run.probes[frame + 40]["walker"]["speech"].is_null());
  }

  // Thoughts come with the lines and go when the walker leaves; NONE shows no bubble at all.
  auto thoughtAt = [&](long frame) { return run.probes[frame - 1]["walker"]["thought"]; };
  EXPECT_EQ(thoughtAt(run.firstReached["IrisBed"]), "KEYS");
  EXPECT_EQ(thoughtAt(run.firstReached["FrontDoor"]), "SHOES");
  EXPECT_EQ(thoughtAt(run.firstReached["GrantBed"]), "GRANT_TOY");
  EXPECT_TRUE(thoughtAt(run.firstReached["Backyard"]).is_null());
  long leftBed = run.firstReached["IrisBed"];
  while (run.probes[leftBed - 1]["walker"]["state"] == "IDLE") ++leftBed;
  EXPECT_TRUE(thoughtAt(leftBed).is_null()) << "hidden in the frame it walks on";
  EXPECT_EQ(thoughtAt(leftBed - 1), "KEYS");

  // Walking at 3 units per second: 0.15 per frame along a leg.
  auto& a = run.probes[4]["walker"];
  auto& b = run.probes[5]["walker"];
  EXPECT_NEAR(std::hypot(b["x"].template get<float>() - a["x"].template get<float>(), b["y"].template get<float>() - a["y"].template get<float>()),
              0.15f, 1e-3);
}

}  // namespace
}  // namespace dw::test
