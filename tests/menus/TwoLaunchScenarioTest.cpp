// Two runs of the real game on one data folder: a new game through the opening story into the
// house, a day chosen on the title, a door trip and a quit; then a second run whose continue
// brings back the stored day and mood.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Fixture.h"

namespace dw::test {
namespace {

namespace fs = std::filesystem;

// Launch plays a script on the real binary and returns its probes keyed by frame number, so a test
// can ask what the game reported at a given frame. The week test calls it twice on one folder, and
// the mood the first run reports in the neighborhood is what the second must show. The frames
// asked for have to be ones the script files probe, so a change of timing there has to be followed
// here. The credits test starts on its own scene and reads its one probe straight from the output.
std::map<long, nlohmann::json> Launch(const std::string& dataDir, const std::string& script, const char* frames) {
  std::string out, err;
  int rc = RunBinary({"--headless", "--data-dir", dataDir, "--script",
                      std::string(DOGWEEK_TEST_SCENES) + "/scripts/" + script, "--frames", frames},
                     out, err);
  EXPECT_EQ(rc, 0) << err;
  std::map<long, nlohmann::json> probes;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);)
    if (l.rfind("PROBE ", 0) == 0) {
      auto j = nlohmann::json::parse(l.substr(6));
      probes[j["frame"].get<long>()] = j;
    }
  return probes;
}

int BuildIndexOf(const std::string& scene) {
  // Save files carry the scene's position in build.json, so looking it up keeps the test right
  // when scenes are reordered. A scene not listed gives the length of the list, not -1.
  std::ifstream in(std::string(DOGWEEK_ASSETS) + "/scenes/build.json");
  auto list = nlohmann::json::parse(in).at("scenes").get<std::vector<std::string>>();
  return static_cast<int>(std::find(list.begin(), list.end(), scene) - list.begin());
}

TEST(TwoLaunches, ContinueBringsBackTheDayAndMoodOfTheFirstRun) {
  const fs::path data = dw::test::TestTempDir() / ("dogweek-two-launch-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);

  auto first = Launch(data.string(), "two-launch-1.txt", "2200");
  // Indexing the map with a missing frame would insert a null entry, so the count check names the
  // frame first. Reading a key from that null through the const reference then throws and ends the
  // test.
  auto at = [&](long frame) -> const nlohmann::json& {
    EXPECT_TRUE(first.count(frame)) << frame;
    return first[frame];
  };
  EXPECT_EQ(at(1100)["scene"], "house");
  EXPECT_EQ(at(1100)["day"], 0);
  EXPECT_EQ(at(1100)["mood"], 70);
  EXPECT_EQ(at(1100)["hud"], "READY");
  EXPECT_TRUE(at(1100)["iris"].is_object());
  EXPECT_EQ(at(1100)["help"], true) << "the first-time help of a new game";
  EXPECT_EQ(at(1130)["scene"], "mainMenu");
  EXPECT_EQ(at(1130)["timeScale"], 0.0);
  EXPECT_EQ(at(1150)["scene"], "house");
  // Days count from 0, where the new game stood at frame 1100, so this is the third day.
  EXPECT_EQ(at(1150)["day"], 2);
  EXPECT_EQ(at(1150)["hour"], 6);
  EXPECT_EQ(at(1150)["minute"], 0);
  EXPECT_EQ(at(1700)["scene"], "neighborhood");
  EXPECT_EQ(at(2100)["scene"], "house");
  EXPECT_EQ(at(2100)["day"], 2);
  const int mood = at(1700)["mood"].get<int>();  // as stored when the dog went out through the gate
  // Both ends of the door trip must have left a save file of their own.
  EXPECT_TRUE(fs::exists(data / ("data_" + std::to_string(BuildIndexOf("house")) + ".dat")));
  EXPECT_TRUE(fs::exists(data / ("data_" + std::to_string(BuildIndexOf("neighborhood")) + ".dat")));

  auto second = Launch(data.string(), "two-launch-2.txt", "21");
  // A missing probe stops the test here, before second[20] could insert an empty one.
  ASSERT_TRUE(second.count(20));
  EXPECT_EQ(second[20]["scene"], "house");
  EXPECT_EQ(second[20]["day"], 2);
  EXPECT_EQ(second[20]["mood"], mood);
  EXPECT_EQ(second[20]["hour"], 6);
  fs::remove_all(data);
}

TEST(TwoLaunches, TheCreditsLinkButtonAsksThePlatformToOpenItsLink) {
  std::string out, err;
  // The click comes one frame before the probe, so the probe can report the link it asked for.
  const std::string script = WriteTempFile("credits-link.txt", "3 click Credits/FontLink\n4 probe\n5 quit\n");
  ASSERT_EQ(RunBinary({"--headless", "--scene", "creditsScene", "--script", script, "--frames", "5"}, out, err), 0)
      << err;
  auto line = out.substr(out.find("PROBE ") + 6);
  auto probe = nlohmann::json::parse(line.substr(0, line.find('\n')));
  // The whole array is compared, so a second request from the same click would fail too.
  EXPECT_EQ(probe["links"], nlohmann::json::array({"https://dejavu-fonts.github.io/"}));
  EXPECT_EQ(probe["scene"], "creditsScene");
}

}  // namespace
}  // namespace dw::test
