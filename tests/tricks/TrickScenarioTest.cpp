// A training through the headless runner: the shipped "tricksMinigame" scene, its buttons pressed
// by `click`, the mood read from the probe, and the return to the house's evening after training.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Fixture.h"

namespace dw::test {
namespace {

struct RunOutput {
  std::vector<nlohmann::json> probes;  // probes[i] is frame i + 1
  std::vector<std::string> log;
};

RunOutput RunTraining(const std::string& script, int frames) {
  std::string file = WriteTempFile("tricks.script", script);
  std::string out, err;
  int status = RunBinary({"--headless", "--scene", "tricksMinigame", "--frames", std::to_string(frames), "--dt",
                          "0.125", "--probe-every", "1", "--script", file},
                         out, err);
  EXPECT_EQ(status, 0) << err;
  RunOutput r;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("PROBE ", 0) == 0)
      r.probes.push_back(nlohmann::json::parse(l.substr(6)));
    else
      r.log.push_back(l);
  }
  return r;
}

bool Heard(const nlohmann::json& probe, const std::string& what) {
  for (auto& s : probe["sounds"])
    if (s == what) return true;
  return false;
}

TEST(TrickScenario, ATrainingMovesTheMoodAndEndsInTheHouseAtEightInTheEvening) {
  // At 1/8 s a frame: a click at frame N lands at N + 1 (the loading cover takes presses in the
  // first two frames). The third intro click starts the first group at frame 8; its tricks show
  // from frames 16, 50, 84, 118 and 152 (8 frames of pause first, then 25 shown and 9 of pause
  // each); a group of five ends 169 frames after its start.
  const std::string script =
      "3 click Tricks/Canvas/Ui/TextBox/Next\n"
      "5 click Tricks/Canvas/Ui/TextBox/Next\n"
      "7 click Tricks/Canvas/Ui/TextBox/Next\n"
      "17 click Tricks/Canvas/Ui/Buttons/Jump\n"    // JUMP shown: right
      "51 click Tricks/Canvas/Ui/Buttons/Roll\n"    // SIT shown: wrong, then left unanswered
      "85 click Tricks/Canvas/Ui/Buttons/Jump\n"    // JUMP shown: right
      "181 click Tricks/Canvas/Ui/TextBox/Next\n"   // recap read: the second group, left alone
      "355 click Tricks/Canvas/Ui/TextBox/Next\n"   // and the third
      "529 click Tricks/Canvas/Ui/TextBox/Next\n"   // closing line
      "532 click Tricks/Canvas/Ui/TextBox/Next\n";  // back to the house
  RunOutput r = RunTraining(script, 545);
  ASSERT_EQ(r.probes.size(), 545u);
  auto at = [&](int frame) -> const nlohmann::json& { return r.probes[static_cast<size_t>(frame - 1)]; };

  EXPECT_EQ(at(1)["scene"], "tricksMinigame");
  EXPECT_EQ(at(1)["tricks"]["state"], "STARTING");
  EXPECT_EQ(at(1)["dog"], nullptr) << "no dog has been in a gameplay scene yet";
  EXPECT_EQ(at(8)["tricks"]["state"], "PLAY");
  EXPECT_EQ(at(16)["tricks"]["trick"], "JUMP");
  EXPECT_TRUE(Heard(at(16), "once command-jump.ogg"));
  EXPECT_EQ(at(18)["tricks"]["trick"], "NONE");
  EXPECT_EQ(at(18)["mood"], 71);
  EXPECT_EQ(at(50)["tricks"]["trick"], "SIT");
  EXPECT_TRUE(Heard(at(50), "once command-sit.ogg"));
  EXPECT_EQ(at(52)["mood"], 70);
  EXPECT_EQ(at(179)["tricks"]["state"], "RECAP");
  EXPECT_EQ(at(179)["tricks"]["group"], 0);
  EXPECT_EQ(at(182)["tricks"]["group"], 1);
  EXPECT_EQ(at(530)["tricks"]["state"], "ENDING");

  // The mood while training: +1 and -1 from the answers, -1 for every trick that ran out before
  // the last of its group (one in the first group, four in each of the others).
  std::vector<int> moods;
  for (auto& p : r.probes)
    if (p["scene"] == "tricksMinigame" && (moods.empty() || moods.back() != p["mood"])) moods.push_back(p["mood"]);
  EXPECT_EQ(moods, (std::vector<int>{70, 71, 70, 69, 70, 69, 68, 67, 66, 65, 64, 63, 62, 61}));

  // The house, once its level restore has run: the evening after training, at 20:01.
  auto home = std::find_if(r.probes.begin(), r.probes.end(),
                           [](const nlohmann::json& p) { return p["scene"] == "house" && p["hud"] == "READY"; });
  ASSERT_NE(home, r.probes.end());
  EXPECT_EQ((*home)["hour"], 20);
  EXPECT_EQ((*home)["minute"], 1);
  EXPECT_EQ((*home)["day"], 0);
  EXPECT_EQ((*home)["mood"], 61);
  EXPECT_EQ((*home)["tricks"], nullptr);
  EXPECT_NE((*home)["dog"], nullptr);
  auto logged = [&](const std::string& line) { return std::find(r.log.begin(), r.log.end(), line) != r.log.end(); };
  EXPECT_TRUE(logged("SetAfterTraining"));
  EXPECT_TRUE(std::any_of(r.log.begin(), r.log.end(), [](const std::string& l) {
    return l.find("=================================================== LoadWatcher reset after training") !=
           std::string::npos;
  }));
}

// The trainer's text moves on by Space and Enter as by a tap on its arrow, with no key having
// moved the focus to it: three intro lines and the first group starts.
TEST(TrickScenario, SpaceAndEnterMoveTheTrainersTextOn) {
  RunOutput r = RunTraining("3 key space\n5 key enter\n7 key space\n", 12);
  ASSERT_EQ(r.probes.size(), 12u);
  EXPECT_EQ(r.probes[6 - 1]["tricks"]["state"], "STARTING");
  EXPECT_EQ(r.probes[8 - 1]["tricks"]["state"], "PLAY");
  EXPECT_EQ(r.probes[8 - 1]["focus"], "");
}

}  // namespace
}  // namespace dw::test
