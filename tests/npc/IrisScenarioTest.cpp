// Monday through the runner in the shipped house: the morning worry end to end (the thought at
// 7:30, the shoes carried to her, +5 and her thank-you, the shoes put away and kept so in the
// level file), then the rest of her day in the probe: out of the door, away while the clock
// hurries, home at 17:30 and the evening's training call.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Fixture.h"

namespace dw::test {
namespace {

struct MondayRun {
  std::vector<nlohmann::json> probes;
  std::vector<std::string> log;
};

MondayRun Play(const std::vector<std::string>& extra) {
  std::vector<std::string> args = {"--headless", "--scene", "house", "--dt", "0.05"};
  args.insert(args.end(), extra.begin(), extra.end());
  std::string out, err;
  EXPECT_EQ(RunBinary(args, out, err), 0) << err;
  MondayRun r;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("PROBE ", 0) == 0)
      r.probes.push_back(nlohmann::json::parse(l.substr(6)));
    else
      r.log.push_back(l);
  }
  return r;
}

// The first probe from `from` on whose Iris is in `state`; -1 if none.
int FirstIris(const MondayRun& r, const std::string& state, int from = 0) {
  for (size_t i = static_cast<size_t>(from); i < r.probes.size(); ++i)
    if (r.probes[i]["iris"].is_object() && r.probes[i]["iris"]["state"] == state) return static_cast<int>(i);
  return -1;
}

TEST(IrisMonday, TheMorningWorryEndToEndAndHerWholeDayInTheProbe) {
  namespace fs = std::filesystem;
  const std::string data = (dw::test::TestTempDir() / ("dogweek-iris-monday-" + std::to_string(::getpid()))).string();
  fs::remove_all(data);
  const std::string script = std::string(DOGWEEK_TEST_SCENES) + "/scripts/iris-monday.txt";
  MondayRun r = Play({"--frames", "1560", "--probe-every", "5", "--script", script, "--data-dir", data});
  ASSERT_EQ(r.probes.size(), 312u);

  // A new game's first house: help panel and the player file.
  EXPECT_TRUE(fs::exists(data + "/data_player.dat"));

  // Her day, state by state, in order.
  const char* day[] = {"SLEEPING",
                       "WAKE_UP",
                       "WALKING",
                       "IDLE",
                       "GOT_CORRECT_ITEM",
                       "FRONT_DOOR_WAIT",
                       "FRONT_DOOR_GOODBYE",
                       "FRONT_DOOR_LEAVE",
                       "GONE_TO_WORK",
                       "BACK_HOME_HELLO",
                       "BACK_HOME_CHECK_DOG",
                       "IDLE",
                       "TRAINING_PREP"};
  int at = 0;
  std::vector<int> when;
  for (const char* s : day) {
    at = FirstIris(r, s, at);
    ASSERT_GE(at, 0) << "never " << s;
    when.push_back(at);
    EXPECT_TRUE(r.probes[static_cast<size_t>(at)]["iris"]["present"].get<bool>());
  }

  // 7:30: the shoes in her thought bubble, not before.
  for (const auto& p : r.probes) {
    int minutes = p["hour"].get<int>() * 60 + p["minute"].get<int>();
    if (minutes < 7 * 60 + 30) {
      EXPECT_TRUE(p["iris"]["thought"].is_null()) << p.dump();
    }
  }
  const auto& thanks = r.probes[static_cast<size_t>(when[4])];
  const auto& before = r.probes[static_cast<size_t>(when[4] - 1)];
  EXPECT_EQ(before["iris"]["thought"], "SHOES");
  EXPECT_EQ(before["dog"]["mouth"], "SHOES");
  EXPECT_EQ(thanks["iris"]["speech"], "Oh great, you found my shoes!");
  EXPECT_EQ(thanks["dog"]["mouth"], "NONE");
  EXPECT_TRUE(thanks["iris"]["thought"].is_null());
  EXPECT_EQ(thanks["mood"].get<int>(), before["mood"].get<int>() + 5);

  // The goodbye with the dog in the hall, the homecoming with the dog close: +5 each.
  EXPECT_EQ(r.probes[static_cast<size_t>(when[6])]["iris"]["speech"], "Bye Alex!");
  EXPECT_EQ(r.probes[static_cast<size_t>(when[6])]["mood"], 80);
  EXPECT_EQ(r.probes[static_cast<size_t>(when[10])]["mood"], 85);
  EXPECT_EQ(r.probes[static_cast<size_t>(when[9])]["iris"]["speech"], "Hello, we're home!");
  EXPECT_EQ(r.probes[static_cast<size_t>(when[9])]["hour"], 17);
  EXPECT_EQ(r.probes[static_cast<size_t>(when[9])]["minute"], 30);

  // Away from the house: out of sight, and the clock hurries to 17:00 (5 minutes a frame).
  const auto& gone = r.probes[static_cast<size_t>(when[8])];
  EXPECT_LT(gone["iris"]["x"].get<double>(), 0);
  int five = -1;
  for (size_t i = static_cast<size_t>(when[8]); i < r.probes.size(); ++i)
    if (r.probes[i]["hour"] == 17) {
      five = static_cast<int>(i);
      break;
    }
  ASSERT_GT(five, when[8]);
  int minutesAway = 17 * 60 - (gone["hour"].get<int>() * 60 + gone["minute"].get<int>());
  // About a step a frame, where the regular pace is one step in twenty frames.
  EXPECT_LE((five - when[8]) * 5, 2 * (minutesAway / 5));
  EXPECT_EQ(gone["music"], "DAY_TIME");

  // Monday evening: the training call, the music stops, the house's level file is written.
  const auto& call = r.probes[static_cast<size_t>(when[12])];
  EXPECT_EQ(call["iris"]["speech"], "Alex, let's train!");
  EXPECT_EQ(call["hour"], 18);
  EXPECT_EQ(r.probes.back()["music"], "NO_SOUND");
  // Her call takes the dog to the training scene; the file written on the way out is the house's.
  EXPECT_EQ(r.probes.back()["scene"], "tricksMinigame");
  int house = -1;
  for (const auto& p : r.probes)
    if (p["scene"] == "house") house = p["buildIndex"].get<int>();
  ASSERT_GE(house, 0);
  bool written = false;
  for (const auto& l : r.log)
    if (l.rfind(" SaveData path ", 0) == 0 && l.find("/data_" + std::to_string(house) + ".dat") != std::string::npos)
      written = true;
  EXPECT_TRUE(written) << "the house's level file before the training";

  // The next visit to the house finds the shoes put away.
  MondayRun next = Play({"--frames", "3", "--data-dir", data});
  bool hidden = false;
  for (const auto& l : next.log)
    if (l.rfind(" Turning on/off Shoes ", 0) == 0) hidden = l.find("_False") != std::string::npos;
  EXPECT_TRUE(hidden) << "the shoes stay given";
  fs::remove_all(data);
}

}  // namespace
}  // namespace dw::test
