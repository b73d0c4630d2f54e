// The week started from the title screen, played by the real game from a fresh data folder, read
// off the probe: a chosen day brings that day's worries from the first morning; a training chosen
// on the title after a stored Tuesday comes back to that Tuesday's evening with its mood and the
// night music; the Friday from the house ends in the ending's own late morning and the cave.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Fixture.h"

namespace dw::test {
namespace {

using Probe = nlohmann::json;

const std::string kNext = " click Tricks/Canvas/Ui/TextBox/Next\n";
const std::string kCloseHelp = "6 click HudGroup/Container/HelpPanel/Panel/Close\n";

// The title screen with a fresh data folder, at 1/8 s a frame, a probe every frame.
std::vector<Probe> PlayFromTheTitle(const std::string& name, const std::string& script, int frames) {
  std::string dir = (TestTempDir("week-from-menus") / name).string();
  std::filesystem::remove_all(dir);
  std::string out, err;
  EXPECT_EQ(RunBinary({"--headless", "--scene", "mainMenu", "--frames", std::to_string(frames), "--dt", "0.125",
                       "--probe-every", "1", "--data-dir", dir, "--script", WriteTempFile(name + ".txt", script)},
                      out, err),
            0)
      << err;
  std::vector<Probe> probes;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);)
    if (l.rfind("PROBE ", 0) == 0) probes.push_back(Probe::parse(l.substr(6)));
  return probes;
}

// The first probe from `from` on that `holds`; null when none does.
const Probe* First(const std::vector<Probe>& probes, const std::function<bool(const Probe&)>& holds, size_t from = 0) {
  for (size_t i = from; i < probes.size(); ++i)
    if (holds(probes[i])) return &probes[i];
  return nullptr;
}

int Minutes(const Probe& p) { return p["hour"].get<int>() * 60 + p["minute"].get<int>(); }

std::string Thought(const Probe& p, const char* who) {
  return p[who].is_object() && p[who]["thought"].is_string() ? p[who]["thought"].get<std::string>() : "";
}

TEST(WeekFromTheMenus, TheWednesdayButtonBringsWednesdaysWorriesFromTheFirstMorning) {
  auto probes = PlayFromTheTitle("wednesday", "2 click Menu/Wed\n" + kCloseHelp, 800);
  auto inHouse = [](const Probe& p) { return p["scene"] == "house" && p["hud"] == "READY"; };
  // Every worry shown that day is Wednesday's, morning and evening, Iris's and Grant's.
  std::vector<std::string> iris, grant;
  for (const auto& p : probes) {
    if (!inHouse(p)) continue;
    EXPECT_EQ(p["day"], 2) << "frame " << p["frame"];
    for (auto [who, seen] : {std::pair{"iris", &iris}, std::pair{"grant", &grant}}) {
      std::string t = Thought(p, who);
      if (!t.empty() && (seen->empty() || seen->back() != t)) seen->push_back(t);
    }
  }
  EXPECT_EQ(iris, (std::vector<std::string>{"NECKLACE", "TOILET_PAPER"}));
  EXPECT_EQ(grant, (std::vector<std::string>{"SWEATER_GRANT"}));
  // Late without her necklace: -10 and the get-ready music; at eight in the evening the night's.
  auto late = First(probes, [](const Probe& p) { return p["music"] == "GET_READY_FOR_WORK"; });
  ASSERT_TRUE(late);
  EXPECT_GE(Minutes(*late), 8 * 60 + 30);  // at her first stay from then on
  EXPECT_LT(Minutes(*late), 10 * 60);
  EXPECT_EQ((*late)["mood"], 60);
  auto night = First(probes, [](const Probe& p) { return p["music"] == "NIGHT_TIME"; });
  ASSERT_TRUE(night);
  EXPECT_EQ(Minutes(*night), 20 * 60);
}

TEST(WeekFromTheMenus, ATrainingFromTheTitleAfterAStoredTuesdayComesBackToThatTuesday) {
  // Tuesday from its button, out to the title through the pause menu (which stores the week),
  // then the title's training read through: three intro lines, three recaps, the closing line.
  std::string script = "2 click Menu/Tue\n" + kCloseHelp +
                       "260 click HudGroup/Container/PauseButton\n"
                       "262 click HudGroup/Container/PauseMenu/Panel/MainMenu\n"
                       "270 click Menu/Training\n";
  for (int frame : {275, 277, 279, 451, 623, 795, 798}) script += std::to_string(frame) + kNext;
  auto probes = PlayFromTheTitle("menu-training", script, 820);
  auto stored = First(probes, [](const Probe& p) { return p["scene"] == "mainMenu" && p["frame"] > 200; });
  ASSERT_TRUE(stored);
  const int mood = (*stored)["mood"].get<int>();
  auto training = First(probes, [](const Probe& p) { return p["scene"] == "tricksMinigame"; });
  ASSERT_TRUE(training);
  EXPECT_EQ((*training)["day"], 1) << "the title read the stored Tuesday";
  auto back =
      First(probes, [](const Probe& p) { return p["scene"] == "house" && p["frame"] > 300 && p["hud"] == "READY"; });
  ASSERT_TRUE(back) << "the training hands over to the house";
  const Probe* lastTraining = nullptr;
  for (const auto& p : probes)
    if (p["scene"] == "tricksMinigame") lastTraining = &p;
  EXPECT_NE((*lastTraining)["mood"], mood) << "the missed tricks moved the meter during the training";
  EXPECT_EQ((*back)["day"], 1);
  EXPECT_EQ((*back)["mood"], mood) << "the stored mood, not what the training left";
  EXPECT_EQ(Minutes(*back), 20 * 60 + 1);
  EXPECT_EQ((*back)["music"], "NIGHT_TIME");
  EXPECT_EQ(probes.back()["music"], "NIGHT_TIME") << "and it plays on";
}

TEST(WeekFromTheMenus, TheFridayFromTheHouseEndsInTheEndingsOwnLateMorningAndTheCave) {
  auto probes = PlayFromTheTitle("friday", "2 click Menu/Fri\n" + kCloseHelp, 900);
  // In the house Iris is late without her sweater; she is away when the clock starts the story.
  auto late = First(probes, [](const Probe& p) { return p["scene"] == "house" && p["music"] == "GET_READY_FOR_WORK"; });
  ASSERT_TRUE(late);
  EXPECT_EQ(Thought(*late, "iris"), "SWEATER");
  auto story = First(probes, [](const Probe& p) { return p["scene"] == "cutscene2"; });
  ASSERT_TRUE(story);
  const int before = (*story)["mood"].get<int>();
  // The ending's Iris starts her own morning: late again (-10, the get-ready music), her thought
  // of Grant, and +10 when she reaches the cave.
  auto ending =
      First(probes, [](const Probe& p) { return p["scene"] == "neighborhood_Ending" && p["hud"] == "READY"; });
  ASSERT_TRUE(ending);
  EXPECT_EQ((*ending)["mood"], before - 10);
  EXPECT_EQ((*ending)["music"], "GET_READY_FOR_WORK");
  auto thinking =
      First(probes, [](const Probe& p) { return p["scene"] == "neighborhood_Ending" && !Thought(p, "iris").empty(); });
  ASSERT_TRUE(thinking);
  EXPECT_EQ(Thought(*thinking, "iris"), "GRANT_TOY");
  auto cave = First(probes, [](const Probe& p) {
    return p["scene"] == "neighborhood_Ending" && p["iris"].is_object() && p["iris"]["state"] == "CAVE_PREP";
  });
  ASSERT_TRUE(cave);
  EXPECT_EQ((*cave)["mood"], before);
  EXPECT_TRUE(First(probes, [](const Probe& p) { return p["scene"] == "tricksCave"; })) << "on to the rescue";
}

}  // namespace
}  // namespace dw::test
