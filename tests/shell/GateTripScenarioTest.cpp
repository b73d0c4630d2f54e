// A day-spanning trip through the real scenes: neighbourhood -> house on Monday, two nights in the
// house, then out through the garden gate on Wednesday and back. The neighbourhood's level file
// was written on Monday; coming back must restore its objects but keep Wednesday and its mood.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Fixture.h"

namespace dw::test {
namespace {

struct TripRun {
  std::map<long, nlohmann::json> probes;  // by frame
  std::vector<std::string> log;           // every other line
};

TripRun Play() {
  std::string out, err;
  const std::string script = std::string(DOGWEEK_TEST_SCENES) + "/scripts/gate-trip.txt";
  int rc = RunBinary({"--headless", "--scene", "neighborhood", "--script", script, "--frames", "21250"}, out, err);
  EXPECT_EQ(rc, 0) << err;
  TripRun r;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("PROBE ", 0) == 0) {
      auto j = nlohmann::json::parse(l.substr(6));
      r.probes[j["frame"].get<long>()] = j;
    } else {
      r.log.push_back(l);
    }
  }
  return r;
}

// Level files are named by build index, which the build list decides.
std::string LevelFileOf(const std::string& scene) {
  std::ifstream in(std::string(DOGWEEK_ASSETS) + "/scenes/build.json");
  auto list = nlohmann::json::parse(in).at("scenes").get<std::vector<std::string>>();
  auto it = std::find(list.begin(), list.end(), scene);
  EXPECT_NE(it, list.end()) << scene;
  return "/data_" + std::to_string(it - list.begin()) + ".dat";
}

struct Expect {
  long frame;
  const char* scene;
  int day, mood;
  const char* music;
  const char* ambient;
};

// One long run (it crosses two nights) checked at once: ctest starts each test case in its own
// process, so separate cases would replay it each time.
TEST(GateTrip, DayAndMoodCarryForwardWhileObjectsComeBackFromTheLevelFile) {
  const TripRun run = Play();
  const Expect expected[] = {
      // Home on Monday with the neighbourhood's flowers.
      {800, "house", 0, 70, "DAY_TIME", "INDOOR_DAY_TIME"},
      // Two mornings later: both days' late penalties, Monday's training left unanswered, the
      // Tuesday and Wednesday morning penalties.
      {20150, "house", 2, 28, "DAY_TIME", "INDOOR_DAY_TIME"},
      // The neighbourhood's Monday file does not put the calendar back.
      {21060, "neighborhood", 2, 28, "DAY_TIME", "DAY_TIME"},
      {21250, "house", 2, 28, "DAY_TIME", "INDOOR_DAY_TIME"},
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE("frame " + std::to_string(e.frame));
    auto it = run.probes.find(e.frame);
    ASSERT_NE(it, run.probes.end());
    const auto& p = it->second;
    EXPECT_EQ(p["scene"], e.scene);
    EXPECT_EQ(p["day"], e.day);
    EXPECT_EQ(p["mood"], e.mood);
    EXPECT_EQ(p["music"], e.music);
    EXPECT_EQ(p["ambient"], e.ambient);
    EXPECT_EQ(p["hud"], "READY");
  }

  // The flowers travel in the mouth, and their pickup is heard.
  const auto& home = run.probes.at(800);
  EXPECT_EQ(home["dog"]["mouth"], "FLOWERS2");
  bool grabbed = false;
  for (auto& s : home["sounds"])
    if (s == "once grab-flowers2.ogg") grabbed = true;
  EXPECT_TRUE(grabbed) << home["sounds"].dump();

  // Leaving the neighbourhood writes its level file, and the second visit restores from it.
  const auto& log = run.log;
  auto first = [&](const std::string& prefix, size_t from) {
    for (size_t i = from; i < log.size(); ++i)
      if (log[i].rfind(prefix, 0) == 0) return i;
    return log.size();
  };
  const std::string neighborhoodFile = LevelFileOf("neighborhood");
  size_t saved = first(" SaveData path ", 0);
  ASSERT_LT(saved, log.size());
  EXPECT_NE(log[saved].find(neighborhoodFile), std::string::npos) << log[saved];
  size_t restored = log.size();
  for (size_t i = 0; i < log.size(); ++i)
    if (log[i].rfind(" LoadData path ", 0) == 0 && log[i].find(neighborhoodFile + " exists True") != std::string::npos)
      restored = i;
  ASSERT_LT(restored, log.size()) << "the second visit finds Monday's file";
  size_t turned = first(" Turning on/off ", restored);
  ASSERT_LT(turned, log.size());
  EXPECT_EQ(log[turned], " Turning on/off Flowers2 0_True");
}

}  // namespace
}  // namespace dw::test
