// Headless snapshots of tests/scenes/render_basic.json: the PNG has the screen's size and its
// pixels show the camera background, sorting, depth, alpha, flips, the view on a tall screen and the
// placeholder for a missing and a broken picture (each logged once).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "Fixture.h"

namespace dw::test {
namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
};

class Png {
 public:
  explicit Png(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (raw) {
      s_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Png() {
    if (s_) SDL_FreeSurface(s_);
  }
  bool Ok() const { return s_ != nullptr; }
  int W() const { return s_->w; }
  int H() const { return s_->h; }
  Rgb At(int x, int y) const {
    Uint32 p = static_cast<const Uint32*>(s_->pixels)[y * (s_->pitch / 4) + x];
    Uint8 r, g, b;
    SDL_GetRGB(p, s_->format, &r, &g, &b);
    return {r, g, b};
  }

 private:
  SDL_Surface* s_ = nullptr;
};

::testing::AssertionResult Near(Rgb got, Rgb want, int tolerance = 3) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << ") want (" << want.r
                                       << "," << want.g << "," << want.b << ")";
}

const Rgb kBackground{64, 96, 128}, kRed{224, 48, 32}, kGreen{48, 176, 64}, kBlue{32, 80, 208};
const Rgb kMagenta{255, 0, 255}, kDark{40, 0, 40}, kYellow{240, 208, 32}, kInk{16, 16, 16};

std::string SnapshotDir(const std::string& name) {
  fs::path d = TestTempDir("snap") / name;
  fs::remove_all(d);
  fs::create_directories(d);
  return d.string();
}

int CountLines(const std::string& text, const std::string& line) {
  int n = 0;
  for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
  return n;
}

const std::string kScene = std::string(DOGWEEK_TEST_SCENES) + "/render_basic.json";

// Runs the scene headless with a script of snapshot lines; returns the snapshot folder.
std::string RunSnapshots(const std::string& name, const std::string& screen, const std::string& frames,
                         const std::string& scriptText, std::string& out, std::string& err, int& status) {
  std::string dir = SnapshotDir(name);
  std::string script = WriteTempFile("snap-" + name + ".txt", scriptText);
  status = RunBinary({"--headless", "--scene", kScene, "--frames", frames, "--screen", screen, "--script", script,
                      "--snapshot-dir", dir},
                     out, err);
  return dir;
}

TEST(Snapshot, WideScreenShowsTheSceneAsDrawn) {
  std::string out, err;
  int status = 0;
  std::string dir = RunSnapshots("wide", "640x360", "3", "1 snapshot first\n3 snapshot again\n", out, err, status);
  ASSERT_EQ(status, 0) << err;
  EXPECT_EQ(err, "");
  Png png(dir + "/first.png");
  ASSERT_TRUE(png.Ok());
  ASSERT_EQ(png.W(), 640);
  ASSERT_EQ(png.H(), 360);
  // 36 pixels per world unit; world (0,0) is pixel (320,180).
  EXPECT_TRUE(Near(png.At(5, 5), kBackground)) << "camera background";
  EXPECT_TRUE(Near(png.At(104, 108), kRed)) << "plain sprite at (-6,2)";
  EXPECT_TRUE(Near(png.At(329, 180), kGreen)) << "higher sorting order on top";
  EXPECT_TRUE(Near(png.At(293, 180), kBlue)) << "the part of the lower sprite not covered";
  EXPECT_TRUE(Near(png.At(257, 288), kRed)) << "lower depth (nearer) drawn over the farther sprite";
  EXPECT_TRUE(Near(png.At(464, 288), {144, 72, 80})) << "half alpha over the background";
  EXPECT_TRUE(Near(png.At(559, 288), kInk)) << "flipX puts the right half on the left";
  EXPECT_TRUE(Near(png.At(585, 288), kYellow));
  EXPECT_TRUE(Near(png.At(320, 180), kGreen)) << "a sprite under an inactive parent is not drawn";
  // Placeholders: 54 px squares at (464,108) and (554,108), 4 x 4 checker cells.
  EXPECT_TRUE(Near(png.At(439, 83), kMagenta));
  EXPECT_TRUE(Near(png.At(457, 83), kDark));
  EXPECT_TRUE(Near(png.At(529, 83), kMagenta)) << "a file that is not a picture draws the placeholder too";

  EXPECT_EQ(CountLines(out, "Renderer: cannot draw picture 'nothing-here.svg'"), 1) << out;
  EXPECT_EQ(CountLines(out, "Renderer: cannot draw picture 'broken.svg'"), 1) << out;
  EXPECT_TRUE(fs::exists(dir + "/again.png"));
}

TEST(Snapshot, TallScreenFillsTheScreenAtTheLandscapeScale) {
  std::string out, err;
  int status = 0;
  std::string dir = RunSnapshots("tall", "360x640", "1", "1 snapshot tall\n", out, err, status);
  ASSERT_EQ(status, 0) << err;
  Png png(dir + "/tall.png");
  ASSERT_TRUE(png.Ok());
  ASSERT_EQ(png.W(), 360);
  ASSERT_EQ(png.H(), 640);
  // Ten units across (the height a landscape screen shows), 36 px per unit as at 640x360, and
  // the camera's background up to every edge: no black bars.
  for (auto [x, y] : {std::pair{180, 3}, std::pair{180, 636}, std::pair{3, 320}, std::pair{356, 320}})
    EXPECT_TRUE(Near(png.At(x, y), kBackground)) << x << "," << y;
  EXPECT_TRUE(Near(png.At(200, 320), kGreen));
  EXPECT_TRUE(Near(png.At(150, 320), kBlue)) << "world x -1..-0.5 is pixels 144..162";
  EXPECT_TRUE(Near(png.At(108, 435), kRed)) << "the near sprite at (-2,-3.2)";
}

// Snapshots taken one after another in a run redraw only what changed since the one before; each
// must still be the frame drawn whole, as a run that takes only that snapshot draws it.
TEST(Snapshot, LaterSnapshotsOfARunningHouseAreItsFramesDrawnWhole) {
  const std::vector<std::pair<int, std::string>> input = {
      {20, "tap 640 588"}, {70, "tap-world 18 -4"}, {260, "tap-world 16 -3"}};
  // The help panel, the walk (the view follows the dog: all changes), the dog standing, a short step.
  const std::vector<int> shots = {5, 60, 200, 230, 300};
  auto run = [&](const std::string& name, const std::vector<int>& at) {
    auto lines = input;
    for (int f : at) lines.emplace_back(f, "snapshot s" + std::to_string(f));
    std::stable_sort(lines.begin(), lines.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::string script;
    for (auto& [f, line] : lines) script += std::to_string(f) + " " + line + "\n";
    std::string dir = SnapshotDir(name), out, err;
    std::string path = WriteTempFile("snap-" + name + ".txt", script);
    EXPECT_EQ(RunBinary({"--headless", "--scene", "house", "--frames", "301", "--screen", "1280x720", "--script", path,
                         "--snapshot-dir", dir},
                        out, err),
              0)
        << err;
    return dir;
  };
  std::string together = run("together", shots);
  for (int f : shots) {
    SCOPED_TRACE("frame " + std::to_string(f));
    Png all(together + "/s" + std::to_string(f) + ".png");
    Png alone(run("alone" + std::to_string(f), {f}) + "/s" + std::to_string(f) + ".png");
    ASSERT_TRUE(all.Ok() && alone.Ok());
    ASSERT_EQ(all.W(), alone.W());
    int differing = 0;
    for (int y = 0; y < all.H(); ++y)
      for (int x = 0; x < all.W(); ++x) {
        Rgb a = all.At(x, y), b = alone.At(x, y);
        differing += a.r != b.r || a.g != b.g || a.b != b.b;
      }
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
}  // namespace dw::test
