// Grant's days through the headless runner, read from the probe's "grant" field.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Fixture.h"
#include "npc/GrantNPC.h"

namespace dw::test {
namespace {

std::vector<nlohmann::json> RunGame(const std::vector<std::string>& args) {
  std::string out, err;
  EXPECT_EQ(RunBinary(args, out, err), 0) << err;
  std::vector<nlohmann::json> probes;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);)
    if (l.rfind("PROBE ", 0) == 0) probes.push_back(nlohmann::json::parse(l.substr(6)));
  return probes;
}

float X(const nlohmann::json& v) { return v.get<float>(); }
int Minutes(const nlohmann::json& p) { return p["hour"].get<int>() * 60 + p["minute"].get<int>(); }

// The first probe from `from` on whose Grant is in `state`; -1 if none.
int FirstGrant(const std::vector<nlohmann::json>& probes, const std::string& state, size_t from = 0) {
  for (size_t i = from; i < probes.size(); ++i)
    if (probes[i]["grant"].is_object() && probes[i]["grant"]["state"] == state) return static_cast<int>(i);
  return -1;
}

// The house without Iris: nobody comes for him, so the 10:00 rule alone sends him to school, and
// the day ends at 23:50 (the household is not all asleep without her).
TEST(GrantDay, WithNobodyToTakeHimHeStillGoesToSchoolComesHomeAndSleepsThroughTheWeek) {
  const std::string scene = std::string(DOGWEEK_TEST_SCENES) + "/grant/house.json";
  // Monday's card is put away the frame after it shows, 3 s into the night.
  const std::string script =
      WriteTempFile("grant-week.txt", "1739 click /HudGroup/Container/DayCard/Panel/Body/Dismiss\n");
  auto probes = RunGame(
      {"--headless", "--scene", scene, "--frames", "3200", "--dt", "0.125", "--probe-every", "1", "--script", script});
  ASSERT_EQ(probes.size(), 3200u);
  for (auto& p : probes) ASSERT_TRUE(p["grant"].is_object()) << p["frame"];

  // Monday: in bed until 6:45, then up beside it.
  int woke = FirstGrant(probes, "WAKE_UP");
  ASSERT_GT(woke, 0);
  EXPECT_EQ(Minutes(probes[woke]), 6 * 60 + 45);
  for (int i = 1; i < woke; ++i) ASSERT_EQ(probes[i]["grant"]["state"], "SLEEPING") << i;
  int walking = FirstGrant(probes, "WALKING", woke);
  ASSERT_GT(walking, woke);
  EXPECT_GT(FirstGrant(probes, "IDLE", walking), walking);

  // To school at 10:00 from wherever he was, 20 units left of the front door node (2, 0).
  int away = FirstGrant(probes, "GONE_TO_WORK");
  ASSERT_GT(away, walking);
  EXPECT_EQ(Minutes(probes[away]), 10 * 60);
  EXPECT_FLOAT_EQ(X(probes[away]["grant"]["x"]), -18.0f);
  EXPECT_FLOAT_EQ(X(probes[away]["grant"]["y"]), 2.0f);

  // Home at 17:30, silently, at the door; two moments, then standing.
  int home = FirstGrant(probes, "BACK_HOME_HELLO", away);
  ASSERT_GT(home, away);
  for (int i = away; i < home; ++i) ASSERT_EQ(probes[i]["grant"]["state"], "GONE_TO_WORK") << i;
  EXPECT_EQ(Minutes(probes[home]), 17 * 60 + 30);
  EXPECT_FLOAT_EQ(X(probes[home]["grant"]["x"]), 2.0f + GrantNPC::doorSpotOffset.x);
  int check = FirstGrant(probes, "BACK_HOME_CHECK_DOG", home);
  EXPECT_EQ(check - home, 17);  // more than 2 s at 1/8 s a frame
  EXPECT_EQ(FirstGrant(probes, "IDLE", check) - check, 17);

  // Monday evening: no thought. Bed from 21:00, before the 22:00 rule has to put him down.
  int prep = FirstGrant(probes, "BEDTIME_PREP", home);
  ASSERT_GT(prep, home);
  EXPECT_GE(Minutes(probes[prep]), 21 * 60);
  EXPECT_LT(Minutes(probes[prep]), 22 * 60);
  for (int i = home; i < prep; ++i) ASSERT_TRUE(probes[i]["grant"]["thought"].is_null()) << i;
  int asleep = FirstGrant(probes, "BEDTIME_SLEEPING", prep);
  EXPECT_EQ(asleep - prep, 17);
  EXPECT_FLOAT_EQ(X(probes[asleep + 1]["grant"]["x"]), 32.2f);  // in his bed

  // The forced end at 23:50; Tuesday starts with him back in the morning sleep.
  int reset = FirstGrant(probes, "SLEEPING", asleep);
  ASSERT_GT(reset, asleep);
  EXPECT_EQ(probes[reset]["day"], 1);
  EXPECT_EQ(probes[reset]["hud"], "MORNING_STARTS");

  // Tuesday evening: his duckie in his thought from 19:30.
  int thinks = -1;
  for (size_t i = reset; i < probes.size() && thinks < 0; ++i)
    if (probes[i]["grant"]["thought"] == "GRANT_TOY") thinks = static_cast<int>(i);
  ASSERT_GT(thinks, 0);
  EXPECT_EQ(probes[thinks]["day"], 1);
  EXPECT_GE(Minutes(probes[thinks]), 19 * 60 + 30);
  EXPECT_EQ(probes[thinks]["grant"]["state"], "IDLE");
}

// The whole household's Monday in the shipped house.
TEST(GrantDay, AMondayWithIrisTheyLeaveTogetherComeHomeTogetherAndSleep) {
  // At 1/8 s a frame, with the clock running a step a frame while the household is away: the
  // first-time help is closed; Iris's 18:00 call takes the dog to the training, which is read
  // through (three intro lines, three recaps, the closing line) and ends in the house at 20:01;
  // then the dog goes to its bed in the living room before 21:00, so the all-asleep rule can end
  // the day.
  const std::string next = " click Tricks/Canvas/Ui/TextBox/Next\n";
  std::string taps = "3 click /HudGroup/Container/HelpPanel/Panel/Close\n";
  for (int frame : {601, 603, 605, 778, 951, 1124, 1127}) taps += std::to_string(frame) + next;
  // The bed lies under the clock panel until the dog is in the living room, which takes the tap.
  taps += "1140 tap-world 6 0\n1180 tap-world 6 3\n1210 tap-world 5 3.5\n1250 tap-world 3.8 4.8\n";
  const std::string script = WriteTempFile("grant-monday.txt", taps);
  auto probes = RunGame({"--headless", "--scene", "house", "--frames", "3000", "--dt", "0.125", "--probe-every", "1",
                         "--script", script});
  auto firstIris = [&](const std::string& state, size_t from) {
    for (size_t i = from; i < probes.size(); ++i)
      if (probes[i]["iris"].is_object() && probes[i]["iris"]["state"] == state) return static_cast<int>(i);
    return -1;
  };
  int irisAway = firstIris("GONE_TO_WORK", 0);
  int grantAway = FirstGrant(probes, "GONE_TO_WORK");
  ASSERT_GT(irisAway, 0);
  ASSERT_GT(grantAway, 0);
  EXPECT_LE(std::abs(grantAway - irisAway), 8 * 5) << "they leave through the door together";
  EXPECT_GT(FirstGrant(probes, "FRONT_DOOR_LEAVE"), 0) << "he walks out of the door";
  int irisHome = firstIris("BACK_HOME_HELLO", irisAway);
  int grantHome = FirstGrant(probes, "BACK_HOME_HELLO", grantAway);
  ASSERT_GT(irisHome, 0);
  EXPECT_LE(std::abs(grantHome - irisHome), 1);
  int dayChange = -1;
  for (size_t i = grantHome; i < probes.size() && dayChange < 0; ++i)
    if (probes[i]["hud"] == "DAY_CHANGE") dayChange = static_cast<int>(i);
  ASSERT_GT(dayChange, 0);
  int trained = -1;
  for (int i = grantHome; i < dayChange && trained < 0; ++i)
    if (probes[static_cast<size_t>(i)]["scene"] == "tricksMinigame") trained = i;
  EXPECT_GT(trained, 0) << "the evening's training";
  EXPECT_EQ(probes[static_cast<size_t>(dayChange - 1)]["scene"], "house");
  EXPECT_LT(Minutes(probes[dayChange - 1]), 23 * 60 + 50) << "ended by the all-asleep rule, not the 23:50 one";
  EXPECT_EQ(probes[dayChange - 1]["grant"]["state"], "BEDTIME_SLEEPING");
}

}  // namespace
}  // namespace dw::test
