// The build list decides level file names (by index) and which scenes are story or trick scenes
// (by name), so its content is checked like code.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace dw::test {
namespace {

std::vector<std::string> BuildList() {
  std::ifstream in(std::string(DOGWEEK_ASSETS) + "/scenes/build.json");
  nlohmann::json j = nlohmann::json::parse(in);
  return j.at("scenes").get<std::vector<std::string>>();
}

TEST(BuildOrder, ScenesThatWriteLevelFilesHaveIndexesAProgressResetClears) {
  // A progress reset deletes the level files of indexes 0..9 only.
  auto list = BuildList();
  for (const char* writer : {"house", "neighborhood", "neighborhood_Ending"}) {
    auto it = std::find(list.begin(), list.end(), writer);
    if (it != list.end()) {
      EXPECT_LE(it - list.begin(), 9) << writer;
    }
  }
  if (list.size() > 10) {
    EXPECT_EQ(list[10], "creditsScene") << "index 10 must be a scene that never saves";
  }
  EXPECT_LE(list.size(), 11u);
}

TEST(BuildOrder, OnlyKnownSceneNamesSoNameTestsCannotMisfire) {
  const std::set<std::string> known = {"mainMenu",     "optionsMenu",         "creditsScene", "house",
                                       "neighborhood", "neighborhood_Ending", "cutscene1",    "cutscene2",
                                       "cutscene3",    "tricksMinigame",      "tricksCave"};
  auto list = BuildList();
  ASSERT_FALSE(list.empty());
  std::set<std::string> seen;
  for (auto& name : list) {
    EXPECT_TRUE(known.count(name)) << name;
    EXPECT_TRUE(seen.insert(name).second) << "listed twice: " << name;
  }
}

}  // namespace
}  // namespace dw::test
