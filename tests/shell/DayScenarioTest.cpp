// A whole day through the headless runner: 6:00 Monday to Tuesday morning, with the controller's
// states and the clock read from the probe lines at the frames where they change.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Fixture.h"

namespace dw::test {
namespace {

// A stand-in house: the day ends only in the house and the neighbourhood.
const std::string kDayScene = std::string(DOGWEEK_TEST_SCENES) + "/shell/house.json";

struct RunOutput {
  std::vector<nlohmann::json> probes;
  std::vector<std::string> log;
};

RunOutput RunScene(const std::vector<std::string>& extra, const std::string& scene = kDayScene) {
  std::vector<std::string> args = {"--headless", "--scene", scene};
  args.insert(args.end(), extra.begin(), extra.end());
  std::string out, err;
  int status = RunBinary(args, out, err);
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

// Index of the first probe at or after `from` whose controller state is `state`; -1 if none.
int FirstWith(const RunOutput& r, const std::string& state, size_t from = 0) {
  for (size_t i = from; i < r.probes.size(); ++i)
    if (r.probes[i]["hud"] == state) return static_cast<int>(i);
  return -1;
}

TEST(DayScenario, MondayRunsToTheForcedEndAndTuesdayMorningStartsWithItsPenalty) {
  // dt 1/8 s is exact in binary, so "more than 3 s" and "more than 1 s" are measured exactly. At
  // 1.0 s per clock step that is a step every eight frames: 6:00 to 23:50 takes 1712 frames.
  const double dt = 0.125;
  RunOutput r = RunScene({"--frames", "1800", "--dt", "0.125", "--probe-every", "1"});
  ASSERT_EQ(r.probes.size(), 1800u);

  // The first load: LOAD_NEEDED (frame 1 shows LOADING after its update), READY from frame 2.
  EXPECT_EQ(r.probes[0]["hud"], "LOADING");
  const auto& start = r.probes[1];
  EXPECT_EQ(start["hud"], "READY");
  EXPECT_EQ(start["hour"], 6);
  EXPECT_EQ(start["minute"], 0);
  EXPECT_EQ(start["day"], 0);
  EXPECT_EQ(start["mood"], 70);
  EXPECT_EQ(start["paused"], false);
  EXPECT_EQ(start["help"], false);

  // Nobody of the household is in the scene: the day runs to the forced end at 23:50.
  int dayChange = FirstWith(r, "DAY_CHANGE");
  ASSERT_GT(dayChange, 0);
  for (int i = 1; i < dayChange; ++i) ASSERT_EQ(r.probes[i]["hud"], "READY") << "frame " << i + 1;
  // The check saw the 23:50 of the previous frame's step; the clock runs on through the change.
  EXPECT_EQ(r.probes[dayChange - 1]["hour"], 23);
  EXPECT_EQ(r.probes[dayChange - 1]["minute"], 50);
  EXPECT_EQ(r.probes[dayChange]["day"], 0);

  int morning = FirstWith(r, "MORNING_STARTS", dayChange);
  ASSERT_GT(morning, dayChange);
  double dayChangeSeconds = (morning - dayChange) * dt;
  EXPECT_EQ(dayChangeSeconds, 3.0 + dt);
  EXPECT_EQ(r.probes[morning]["day"], 1);
  EXPECT_EQ(r.probes[morning]["mood"], 65);
  EXPECT_EQ(r.probes[morning]["hour"], 6);

  int ready = FirstWith(r, "READY", morning);
  ASSERT_GT(ready, morning);
  double morningSeconds = (ready - morning) * dt;
  EXPECT_EQ(morningSeconds, 1.0 + dt);
  for (size_t i = ready; i < r.probes.size(); ++i) {
    ASSERT_EQ(r.probes[i]["hud"], "READY");
    ASSERT_EQ(r.probes[i]["day"], 1);
    ASSERT_EQ(r.probes[i]["mood"], 65);
  }
  EXPECT_EQ(r.probes.back()["hour"], 6);  // Tuesday morning, still before 7:00

  std::vector<std::string> states;
  for (auto& l : r.log)
    if (l.rfind("HUD SetState ", 0) == 0) states.push_back(l.substr(13));
  EXPECT_EQ(states,
            (std::vector<std::string>{"LOAD_NEEDED", "LOADING", "READY", "DAY_CHANGE", "MORNING_STARTS", "READY"}));
}

// Index of the first probe at or after `from` with the day's card up (or down); -1 if none.
int FirstWithCard(const RunOutput& r, bool up, size_t from = 0) {
  for (size_t i = from; i < r.probes.size(); ++i)
    if (r.probes[i]["dayCard"].is_null() != up) return static_cast<int>(i);
  return -1;
}

// The shipped house, whoever lives in it by now: however the day ends, the night lasts more than
// 3 s, then the day's card holds everything (the clock, the morning) until Space puts it away; the
// morning lasts more than 1 s, and Tuesday starts with its penalty on the evening's mood.
TEST(DayScenario, TheHouseRunsADayTheCardHoldsTheMorningUntilPutAway) {
  const double dt = 0.125;
  // A new game's first house opens the help panel, which holds the game until it is closed. On
  // Monday evening Iris takes the dog to the training, which waits for its text to be read (three
  // intro lines, three recaps, the closing line) and brings the dog back to the house at 20:01.
  // The day ends at ten to midnight; its card is left up for a long while before Space.
  std::string taps = "3 click /HudGroup/Container/HelpPanel/Panel/Close\n";
  for (int frame : {601, 603, 605, 778, 951, 1124, 1127})
    taps += std::to_string(frame) + " click Tricks/Canvas/Ui/TextBox/Next\n";
  taps += "1800 key space\n";
  std::string script = WriteTempFile("shell-close-help.txt", taps);
  RunOutput r = RunScene({"--frames", "1900", "--dt", "0.125", "--probe-every", "1", "--script", script}, "house");
  ASSERT_EQ(r.probes.size(), 1900u);
  EXPECT_EQ(r.probes[1]["hud"], "READY");
  EXPECT_EQ(r.probes[1]["day"], 0);
  int dayChange = FirstWith(r, "DAY_CHANGE");
  ASSERT_GT(dayChange, 1);
  EXPECT_EQ(r.probes[static_cast<size_t>(dayChange)]["scene"], "house");
  int evening = r.probes[dayChange - 1]["mood"];

  int card = FirstWithCard(r, true, static_cast<size_t>(dayChange));
  ASSERT_GT(card, dayChange);
  EXPECT_EQ((card - dayChange) * dt, 3.0 + dt);
  const auto& shown = r.probes[static_cast<size_t>(card)]["dayCard"];
  EXPECT_EQ(shown["day"], 0);
  EXPECT_EQ(shown["nextDay"], 1);
  EXPECT_EQ(shown["mood"], evening);
  EXPECT_EQ(shown["morningChange"], -5);
  EXPECT_FALSE(shown["line"].get<std::string>().empty());
  EXPECT_EQ(shown["dismiss"], "HudGroup/Container/DayCard/Panel/Body/Dismiss");
  // Under the card nothing moves: not the clock, not the mood, not the day.
  int gone = FirstWithCard(r, false, static_cast<size_t>(card));
  ASSERT_EQ(gone, 1800 - 1);  // the frame of the key (probes count frames from 1)
  for (int i = card + 1; i < gone; ++i) {
    const auto& p = r.probes[static_cast<size_t>(i)];
    ASSERT_EQ(p["hud"], "DAY_CHANGE") << "frame " << i + 1;
    ASSERT_EQ(p["timeScale"], 0.0) << "frame " << i + 1;
    ASSERT_EQ(p["hour"], r.probes[static_cast<size_t>(card)]["hour"]) << "frame " << i + 1;
    ASSERT_EQ(p["minute"], r.probes[static_cast<size_t>(card)]["minute"]) << "frame " << i + 1;
    ASSERT_EQ(p["day"], 0) << "frame " << i + 1;
    ASSERT_EQ(p["mood"], evening) << "frame " << i + 1;
  }
  // The key puts it away; the morning starts in the next frame, the key heard by nothing else.
  int morning = FirstWith(r, "MORNING_STARTS", static_cast<size_t>(dayChange));
  EXPECT_EQ(morning, gone + 1);
  int ready = FirstWith(r, "READY", static_cast<size_t>(morning));
  ASSERT_GT(morning, dayChange);
  ASSERT_GT(ready, morning);
  EXPECT_EQ((ready - morning) * dt, 1.0 + dt);
  EXPECT_EQ(r.probes[static_cast<size_t>(morning)]["day"], 1);
  EXPECT_EQ(r.probes[static_cast<size_t>(morning)]["mood"], std::max(0, evening - 5));
  EXPECT_EQ(r.probes[static_cast<size_t>(ready)]["hour"], 6);
  EXPECT_EQ(r.probes[static_cast<size_t>(ready)]["dog"]["state"], "SLEEPING");
  EXPECT_EQ(r.probes.back()["day"], 1);
}

// The first morning's help meets a keyboard player before any key has moved the focus: Space and
// Enter press its one button, as Escape closes it, and the press that closed it is no bark.
TEST(DayScenario, SpaceOrEnterClosesTheHelpAndTheDogDoesNotBark) {
  for (const char* key : {"space", "enter"}) {
    SCOPED_TRACE(key);
    std::string script = WriteTempFile("shell-help-key.txt", std::string("10 key ") + key + "\n");
    RunOutput r = RunScene({"--frames", "20", "--probe-every", "1", "--script", script}, "house");
    ASSERT_EQ(r.probes.size(), 20u);
    EXPECT_EQ(r.probes[9 - 1]["help"], true);
    EXPECT_EQ(r.probes[10 - 1]["help"], false);
    EXPECT_EQ(r.probes[10 - 1]["focus"], "") << "no ring: the key pressed, it did not move the focus";
    EXPECT_EQ(r.probes.back()["timeScale"], 1.0);
    for (const auto& p : r.probes) {
      EXPECT_NE(p["dog"]["state"], "BARK") << "frame " << p["frame"];
      for (const auto& sound : p["sounds"])
        EXPECT_EQ(sound.get<std::string>().find("bark"), std::string::npos) << "frame " << p["frame"];
    }
  }
}

// The whole game: Escape in the house pauses it, a second Escape resumes, and the pause menu's
// Quit ends the run with the day written.
TEST(DayScenario, EscapePausesAndQuitEndsTheRunSaved) {
  std::string script = WriteTempFile("shell-escape.txt",
                                     "3 click /HudGroup/Container/HelpPanel/Panel/Close\n"
                                     "30 key escape\n40 key escape\n50 key escape\n"
                                     "60 click /HudGroup/Container/PauseMenu/Panel/Quit\n");
  RunOutput r = RunScene({"--frames", "100", "--probe-every", "1", "--script", script}, "house");
  ASSERT_GE(r.probes.size(), 60u);
  EXPECT_EQ(r.probes[30 - 1]["paused"], true);
  EXPECT_EQ(r.probes[40 - 1]["paused"], false);
  EXPECT_EQ(r.probes[40 - 1]["timeScale"], 1.0);
  EXPECT_EQ(r.probes[50 - 1]["paused"], true);
  EXPECT_LT(r.probes.back()["frame"].get<int>(), 100) << "Quit ends the run";
  EXPECT_EQ(r.probes.back()["hud"], "SAVE_FINISHED") << "after writing what closing the window writes";
}

}  // namespace
}  // namespace dw::test
