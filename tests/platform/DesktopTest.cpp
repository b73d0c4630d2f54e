// The desktop binary: without a display it names the headless option and fails; under Xvfb it
// runs a scripted session and its --snapshot equals the headless snapshot of the same frames.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>
#include <vector>

#include "Fixture.h"

namespace dw::test {
namespace {

namespace fs = std::filesystem;

const std::string kScene = std::string(DOGWEEK_TEST_SCENES) + "/render_basic.json";
// Leak checks (sanitizer builds) skip what system libraries keep; see the file.
const std::string kSuppressions = std::string(DOGWEEK_TEST_SCENES) + "/../platform/system-leaks.supp";

// Restores an environment variable when the test ends.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) old_ = v, had_ = true;
  }
  ~EnvGuard() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

std::string TempDir(const std::string& name) {
  fs::path d = TestTempDir("desktop") / name;
  fs::remove_all(d);
  fs::create_directories(d);
  return d.string();
}

TEST(Desktop, WithoutADisplaySaysSoInOneLineAndFails) {
  EnvGuard display("DISPLAY"), wayland("WAYLAND_DISPLAY"), driver("SDL_VIDEODRIVER");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  std::string out, err;
  EXPECT_EQ(RunBinary({"--scene", kScene, "--frames", "5"}, out, err), 1);
  EXPECT_EQ(err, "dogweek: no display to open a window on (X11 or Wayland); run without one with --headless\n");
  EXPECT_EQ(out, "");
}

// Counts pixels that differ between two PNGs of the same size (-1 when either is unreadable).
long DifferentPixels(const std::string& a, const std::string& b, int& distinctColours) {
  SDL_Surface* ra = IMG_Load(a.c_str());
  SDL_Surface* rb = IMG_Load(b.c_str());
  long diff = -1;
  if (ra && rb) {
    SDL_Surface* sa = SDL_ConvertSurfaceFormat(ra, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* sb = SDL_ConvertSurfaceFormat(rb, SDL_PIXELFORMAT_ARGB8888, 0);
    if (sa->w == sb->w && sa->h == sb->h) {
      diff = 0;
      std::vector<Uint32> seen;
      for (int y = 0; y < sa->h; ++y)
        for (int x = 0; x < sa->w; ++x) {
          Uint32 pa = static_cast<Uint32*>(sa->pixels)[y * sa->pitch / 4 + x];
          Uint32 pb = static_cast<Uint32*>(sb->pixels)[y * sb->pitch / 4 + x];
          if (pa != pb) ++diff;
          if (seen.size() < 64 && std::find(seen.begin(), seen.end(), pa) == seen.end()) seen.push_back(pa);
        }
      distinctColours = static_cast<int>(seen.size());
    }
    SDL_FreeSurface(sa);
    SDL_FreeSurface(sb);
  }
  if (ra) SDL_FreeSurface(ra);
  if (rb) SDL_FreeSurface(rb);
  return diff;
}

TEST(Desktop, ScriptedRunUnderXvfbMatchesTheHeadlessSnapshot) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  std::string dir = TempDir("xvfb");
  // Presses, world taps, Escape and focus changes: the run must take them without trouble.
  std::string script = WriteTempFile("desktop.script",
                                     "10 tap 100 100\n20 down-world 1 1\n25 move 300 200\n30 up\n"
                                     "40 key escape\n50 focus lost\n60 focus gained\n70 tap-world -3 2\n"
                                     "150 snapshot mid\n");
  std::string cmd = "LSAN_OPTIONS=suppressions='" + kSuppressions +
                    "' SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x1024x24' '" DOGWEEK_BINARY "' --scene '" +
                    kScene + "' --screen 640x360 --frames 300 --probe-every 100 --data-dir '" + dir + "' --script '" +
                    script + "' --snapshot-dir '" + dir + "' --snapshot '" + dir + "/desktop.png' >'" + dir +
                    "/out.txt' 2>&1";
  int status = std::system(cmd.c_str());
  std::ifstream log(dir + "/out.txt");
  std::stringstream ss;
  ss << log.rdbuf();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ss.str();
  EXPECT_NE(ss.str().find("PROBE {"), std::string::npos) << "probe lines work on the desktop too";

  std::string hdir = TempDir("headless");
  std::string hscript = WriteTempFile("headless.script",
                                      "10 tap 100 100\n20 down-world 1 1\n25 move 300 200\n30 up\n"
                                      "40 key escape\n50 focus lost\n60 focus gained\n70 tap-world -3 2\n"
                                      "150 snapshot mid\n300 snapshot last\n");
  std::string out, err;
  ASSERT_EQ(RunBinary({"--headless", "--scene", kScene, "--screen", "640x360", "--frames", "300", "--script", hscript,
                       "--snapshot-dir", hdir},
                      out, err),
            0)
      << err;
  int colours = 0;
  EXPECT_EQ(DifferentPixels(dir + "/desktop.png", hdir + "/last.png", colours), 0);
  EXPECT_GT(colours, 5) << "the snapshot shows the scene, not a blank screen";
  EXPECT_EQ(DifferentPixels(dir + "/mid.png", hdir + "/mid.png", colours), 0) << "script snapshots match too";
}

// Without the X server's shared memory SDL allocates the window's pixels itself and hands them to
// Xlib, which frees them with free(): SDL's allocations there must stay the C library's. The
// second start reads the pictures from the cache its first start wrote.
TEST(Desktop, RunsOnADisplayWithoutSharedMemory) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  std::string dir = TempDir("noshm");
  for (const char* start : {"first", "second"}) {
    std::string cmd = "LSAN_OPTIONS=suppressions='" + kSuppressions + "' DOGWEEK_CACHE_DIR='" + dir +
                      "/cache' SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x1024x24 -extension MIT-SHM' '" +
                      DOGWEEK_BINARY "' --scene house --frames 30 --data-dir '" + dir + "' >'" + dir + "/out.txt' 2>&1";
    int status = std::system(cmd.c_str());
    std::ifstream log(dir + "/out.txt");
    std::stringstream ss;
    ss << log.rdbuf();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << start << " start:\n" << ss.str();
  }
}

// Real clicks and short holds through the X server, at window sizes up to larger than the
// display: every press reaches the game at the point it was made, near the window's edges too. A
// window that did not fit would lose the presses aimed at its parts off the display (they land
// at the display's edge instead).
TEST(Desktop, PressesReachTheGameWhereTheyAreMadeAtEveryWindowSize) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  // Under the display, for one window size: start the game, click and hold at the points asked
  // (fractions of the window), then end it. Geometry first, then the points pressed.
  const std::string clicker = WriteTempFile("clicker.sh", R"sh(#!/bin/bash
"$@" &
game=$!
wid=$(xdotool search --sync --name '^dogweek$' | head -1)
sleep 3
eval "$(xdotool getwindowgeometry --shell "$wid")"
echo "WINDOW $X $Y $WIDTH $HEIGHT"
i=0
for f in "5 5" "50 50" "95 95" "95 5" "5 95" "50 8" "8 50" "92 50"; do
  set -- $f
  px=$((WIDTH * $1 / 100)); py=$((HEIGHT * $2 / 100))
  xdotool mousemove --window "$wid" $px $py
  sleep 0.3
  if [ $((i % 2)) = 0 ]; then xdotool click 1; else xdotool mousedown 1; sleep 0.06; xdotool mouseup 1; fi
  echo "AIMED $px $py"
  i=$((i + 1))
  sleep 0.4
done
sleep 1
kill $game
wait $game
)sh");
  for (const char* size : {"1280x720", "2400x1080", "1080x2400"}) {
    SCOPED_TRACE(size);
    std::string dir = TempDir(std::string("presses-") + size);
    std::string cmd = "LSAN_OPTIONS=suppressions='" + kSuppressions +
                      "' SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x1024x24' bash '" + clicker + "' '" +
                      DOGWEEK_TEST_RUNNER "' --scene '" + kScene + "' --screen " + size +
                      " --probe-every 1 --data-dir '" + dir + "' >'" + dir + "/out.txt' 2>&1";
    std::system(cmd.c_str());
    std::ifstream in(dir + "/out.txt");
    std::string line, lastProbe;
    int wx = 0, wy = 0, ww = 0, wh = 0;
    std::vector<std::pair<float, float>> aimed;
    while (std::getline(in, line)) {
      std::istringstream ls(line);
      std::string word;
      ls >> word;
      if (word == "WINDOW") ls >> wx >> wy >> ww >> wh;
      if (word == "AIMED") {
        float x = 0, y = 0;
        ls >> x >> y;
        aimed.emplace_back(x, y);
      }
      if (word == "PROBE") lastProbe = line.substr(6);
    }
    ASSERT_EQ(aimed.size(), 8u) << "the clicker ran";
    ASSERT_FALSE(lastProbe.empty());
    EXPECT_GE(wx, 0);
    EXPECT_GE(wy, 0);
    EXPECT_LE(wx + ww, 1280) << "the window fits the display";
    EXPECT_LE(wy + wh, 1024);
    int w = 0, h = 0;
    ASSERT_EQ(std::sscanf(size, "%dx%d", &w, &h), 2);
    EXPECT_NEAR(static_cast<float>(ww) / static_cast<float>(wh), static_cast<float>(w) / static_cast<float>(h), 0.01f)
        << "its shape is the one asked for";
    auto probe = nlohmann::json::parse(lastProbe);
    const auto& presses = probe["presses"];
    ASSERT_EQ(presses.size(), aimed.size()) << lastProbe.substr(0, 400);
    const float sx = probe["screen"]["w"].get<float>() / static_cast<float>(ww);
    const float sy = probe["screen"]["h"].get<float>() / static_cast<float>(wh);
    for (size_t i = 0; i < aimed.size(); ++i) {
      EXPECT_NEAR(presses[i][0].get<float>(), aimed[i].first * sx, 2) << "press " << i;
      EXPECT_NEAR(presses[i][1].get<float>(), aimed[i].second * sy, 2) << "press " << i;
    }
  }
}

}  // namespace
}  // namespace dw::test
