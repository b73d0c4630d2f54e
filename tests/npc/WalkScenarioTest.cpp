// Headless run of the npc test scene: a stand-in character walks the house network towards the
// bed, the front door, the other bed and the backyard, speaking and thinking where it lingers.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Fixture.h"
#include "platform/TypeRegistry.h"

namespace dw::test {
namespace {

struct WalkRun {
  std::vector<std::string> reached;          // node names in arrival order
  std::map<std::string, long> firstReached;  // node -> first arrival frame
  std::vector<std::pair<long, std::string>> says;
  std::vector<nlohmann::json> probes;  // index = frame - 1
};

WalkRun WalkTheHouse(int frames) {
  std::string out, err;
  int rc = RunTestRunner({"--headless", "--scene", DOGWEEK_TEST_SCENES "/npc_walk.json", "--frames",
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

  const std::vector<std::string> route = {"Hall18North", "IrisBed",    "Hall18North", "Hall12North", "Hall6North",
                                          "FrontDoor",   "Hall6North", "Hall12North", "Hall18North", "Hall24North",
                                          "Hall30North", "GrantBed",   "Hall30North", "Hall35North", "Backyard"};
  ASSERT_GE(run.reached.size(), route.size());
  EXPECT_EQ(std::vector<std::string>(run.reached.begin(), run.reached.begin() + route.size()), route);

  // It speaks where it lingers, in the frame it arrives.
  ASSERT_GE(run.says.size(), 4u);
  EXPECT_EQ(run.says[0],
            (std::pair<long, std::string>{run.firstReached["IrisBed"], "I thought we were out of toilet paper."}));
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
  EXPECT_NEAR(std::hypot(b["x"].template get<float>() - a["x"].template get<float>(),
                         b["y"].template get<float>() - a["y"].template get<float>()),
              0.15f, 1e-3);
}

// Counts dark (text or outline) pixels of a PNG inside a pixel rectangle.
int InkIn(SDL_Surface* s, int x0, int y0, int x1, int y1) {
  int ink = 0;
  for (int y = std::max(0, y0); y < std::min(s->h, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(s->w, x1); ++x) {
      Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
      Uint8 r, g, b;
      SDL_GetRGB(p, s->format, &r, &g, &b);
      if (r < 110 && g < 110 && b < 110) ++ink;
    }
  return ink;
}

TEST(WalkScenario, SnapshotShowsTheLongestLineWrappedInsideTheBubble) {
  EnsureComponentsRegistered();
  if (!TypeRegistry::Instance().Find("TextLabel")) GTEST_SKIP() << "text labels are not in the build yet";
  namespace fs = std::filesystem;
  fs::path dir = TestTempDir("npc-snap");
  fs::create_directories(dir);
  std::string script = WriteTempFile("npc_walk_snap.txt", "70 probe\n70 snapshot bubble\n");
  std::string out, err;
  ASSERT_EQ(RunTestRunner({"--headless", "--scene", DOGWEEK_TEST_SCENES "/npc_walk.json", "--frames", "70", "--dt",
                           "0.05", "--script", script, "--snapshot-dir", dir.string()},
                          out, err),
            0)
      << err;
  auto probe = nlohmann::json::parse(
      out.substr(out.find("PROBE ") + 6, out.find('\n', out.find("PROBE ")) - 6 - out.find("PROBE ")));
  ASSERT_EQ(probe["walker"]["speech"], "I thought we were out of toilet paper.");

  SDL_Surface* raw = IMG_Load((dir / "bubble.png").string().c_str());
  ASSERT_TRUE(raw);
  SDL_Surface* png = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  // The test scene's camera: centre (18, 4.5), 6 units half-height on 1280x720, so 60 px a unit.
  auto px = [](float wx) { return static_cast<int>(640 + (wx - 18) * 60); };
  auto py = [](float wy) { return static_cast<int>(360 - (wy - 4.5f) * 60); };
  float cx = probe["walker"]["x"].get<float>() + 2.5f, cy = probe["walker"]["y"].get<float>() + 3.6f;
  // Inside the bubble's body (5.6 x 2.1 units, body in its upper 82 %), clear of the outline.
  int left = px(cx - 2.6f), right = px(cx + 2.6f), top = py(cy + 0.9f), mid = py(cy + 0.16f), bottom = py(cy - 0.6f);
  EXPECT_GT(InkIn(png, left, top, right, mid), 200) << "first line";
  EXPECT_GT(InkIn(png, left, mid, right, bottom), 200) << "second line";
  // Nothing spills past the bubble's right edge.
  EXPECT_EQ(InkIn(png, px(cx + 2.95f), top, px(cx + 4.5f), bottom), 0);
  SDL_FreeSurface(png);
}

}  // namespace
}  // namespace dw::test
