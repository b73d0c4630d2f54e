// Every scene as a player sees it, at the hours and screen shapes the game is made for, against
// small accepted pictures: an accidental change to any picture, tint or layout shows here.
// Accept new looks after looking at them: scripts/accept-looks (writes tests/looks/accepted).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Fixture.h"

namespace dw::test {
namespace {

namespace fs = std::filesystem;

constexpr int kShrink = 8;  // accepted pictures are an eighth of the screen each way

struct Shot {
  std::string name;  // file stem, also the script's snapshot name
  int frame;
};

struct Look {
  std::string scene;
  double dt;                       // a game clock step per second of frame time reaches the evening in under 200 frames
  std::vector<std::string> setup;  // script lines before the shots
  std::vector<Shot> shots;
  std::string name;  // of the case, when a scene has more than one; the scene's name otherwise
  std::string CaseName() const { return name.empty() ? scene : name; }
};

const std::vector<std::string> kScreens = {"1280x720", "2400x1080", "1080x2400"};

// At dt 1 the clock starts at 6:00 and moves five minutes a frame.
const std::vector<Shot> kDay = {{"morning", 14}, {"noon", 74}, {"evening", 143}};

const std::vector<Look>& Looks() {
  static const std::vector<Look> looks = {
      {"house", 1.0, {"3 click /HudGroup/Container/HelpPanel/Panel/Close"}, kDay, ""},
      {"neighborhood", 1.0, {}, {{"morning", 14}, {"noon", 74}, {"evening", 143}, {"night", 176}}, ""},
      {"mainMenu", 1.0 / 60, {}, {{"shown", 40}}, ""},
      // A chosen Tuesday played to its end: the day's card over the morning picture.
      {"mainMenu",
       1.0,
       {"2 click Menu/Tue", "7 click /HudGroup/Container/HelpPanel/Panel/Close"},
       {{"tuesdayCard", 230}},
       "dayCard"},
      {"optionsMenu", 1.0 / 60, {}, {{"shown", 40}}, ""},
      {"creditsScene", 1.0 / 60, {}, {{"shown", 40}}, ""},
      {"cutscene1", 1.0 / 60, {}, {{"shown", 40}}, ""},
      {"cutscene2", 1.0 / 60, {}, {{"shown", 40}}, ""},
      {"cutscene3", 1.0 / 60, {}, {{"shown", 40}}, ""},
      {"tricksCave", 1.0 / 60, {}, {{"shown", 40}}, ""},
      {"tricksMinigame", 1.0 / 60, {}, {{"shown", 40}}, ""},
  };
  return looks;
}

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// The screen shot box-averaged down by kShrink, so the comparison looks at shapes and colours
// rather than at single pixels of anti-aliasing.
std::vector<Rgb> Shrink(SDL_Surface* s, int& w, int& h) {
  w = s->w / kShrink;
  h = s->h / kShrink;
  std::vector<Rgb> out(static_cast<size_t>(w * h));
  const auto* px = static_cast<const Uint32*>(s->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int r = 0, g = 0, b = 0;
      for (int dy = 0; dy < kShrink; ++dy)
        for (int dx = 0; dx < kShrink; ++dx) {
          Uint8 cr, cg, cb;
          SDL_GetRGB(px[(y * kShrink + dy) * (s->pitch / 4) + x * kShrink + dx], s->format, &cr, &cg, &cb);
          r += cr;
          g += cg;
          b += cb;
        }
      const int n = kShrink * kShrink;
      out[static_cast<size_t>(y * w + x)] = {r / n, g / n, b / n};
    }
  return out;
}

SDL_Surface* LoadArgb(const fs::path& p) {
  SDL_Surface* raw = IMG_Load(p.string().c_str());
  if (!raw) return nullptr;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  return s;
}

bool Accepting() {
  const char* v = std::getenv("DOGWEEK_ACCEPT_LOOKS");
  return v && std::string(v) == "1";
}

class SceneLooks : public ::testing::TestWithParam<std::tuple<size_t, std::string>> {};

TEST_P(SceneLooks, MatchTheAcceptedPictures) {
  const Look& look = Looks()[std::get<0>(GetParam())];
  const std::string& screen = std::get<1>(GetParam());
  fs::path dir =
      dw::test::TestTempDir() / ("dogweek-looks-" + look.CaseName() + "-" + screen + "-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string script;
  for (auto& l : look.setup) script += l + "\n";
  int last = 0;
  for (auto& s : look.shots) {
    script += std::to_string(s.frame) + " snapshot " + s.name + "\n";
    last = std::max(last, s.frame);
  }
  std::string scriptPath = WriteTempFile("looks-" + look.CaseName() + "-" + screen + ".txt", script);
  std::string out, err;
  ASSERT_EQ(
      RunBinary({"--headless", "--scene", look.scene, "--frames", std::to_string(last + 1), "--dt",
                 std::to_string(look.dt), "--script", scriptPath, "--snapshot-dir", dir.string(), "--screen", screen},
                out, err),
      0)
      << err;
  for (auto& shot : look.shots) {
    SCOPED_TRACE(shot.name);
    SDL_Surface* now = LoadArgb(dir / (shot.name + ".png"));
    ASSERT_NE(now, nullptr) << "no snapshot";
    int w = 0, h = 0;
    std::vector<Rgb> small = Shrink(now, w, h);
    SDL_FreeSurface(now);
    fs::path accepted = fs::path(DOGWEEK_ACCEPTED_LOOKS) / (look.scene + "-" + shot.name + "-" + screen + ".png");
    if (Accepting()) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
      for (int i = 0; i < w * h; ++i) {
        const Rgb& c = small[static_cast<size_t>(i)];
        static_cast<Uint32*>(s->pixels)[(i / w) * (s->pitch / 4) + i % w] =
            SDL_MapRGB(s->format, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g), static_cast<Uint8>(c.b));
      }
      EXPECT_EQ(IMG_SavePNG(s, accepted.string().c_str()), 0) << accepted;
      SDL_FreeSurface(s);
      continue;
    }
    SDL_Surface* ref = LoadArgb(accepted);
    ASSERT_NE(ref, nullptr) << "no accepted picture " << accepted << "; look at it, then run scripts/accept-looks";
    ASSERT_EQ(ref->w, w);
    ASSERT_EQ(ref->h, h);
    // Rendering is the same from run to run; the slack is for a font or vector library that
    // rounds an edge differently. A missing item or a changed tint goes far beyond it.
    long sum = 0;
    int far = 0;
    const auto* rp = static_cast<const Uint32*>(ref->pixels);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Uint8 r, g, b;
        SDL_GetRGB(rp[y * (ref->pitch / 4) + x], ref->format, &r, &g, &b);
        const Rgb& c = small[static_cast<size_t>(y * w + x)];
        int d = std::max({std::abs(c.r - r), std::abs(c.g - g), std::abs(c.b - b)});
        sum += d;
        if (d > 24) ++far;
      }
    SDL_FreeSurface(ref);
    double mean = double(sum) / (w * h);
    EXPECT_LE(mean, 1.5) << "the picture changed overall (a tint, a background)";
    EXPECT_LE(far, std::max(2, w * h / 1000)) << "part of the picture changed (an item, a panel)";
  }
  fs::remove_all(dir);
}

std::vector<std::tuple<size_t, std::string>> Cases() {
  std::vector<std::tuple<size_t, std::string>> v;
  for (size_t i = 0; i < Looks().size(); ++i)
    for (auto& s : kScreens) v.emplace_back(i, s);
  return v;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SceneLooks, ::testing::ValuesIn(Cases()), [](const auto& info) {
  std::string s = Looks()[std::get<0>(info.param)].CaseName() + "_" + std::get<1>(info.param);
  for (char& c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return s;
});

}  // namespace
}  // namespace dw::test
