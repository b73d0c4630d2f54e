// The mood meter and the thought bubbles read without colour: the game draws the mood icon of
// every range and the picture of every thought, the snapshot is turned to grey, and each one must
// differ from every other in shape. Each crop is brought to the same mean and contrast before the
// comparison, so two pictures that differ only in hue, or only in how light they are, count as the
// same. DOGWEEK_GREY_LOOKS=DIR keeps the grey picture there, to look at.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Fixture.h"
#include "platform/TypeBuilder.h"
#include "time/EmotionHUDObj.h"

namespace dw::test {
namespace {

namespace fs = std::filesystem;

// The scene: seven meters down the left, the thought pictures in rows of six on their bubbles,
// at one reference pixel per screen pixel.
constexpr int kMeterStep = 100, kIcon = 76, kCell = 150, kPic = 70, kPerRow = 6;
struct Crop {
  std::string name;
  int x, y, size;
};

struct Thought {
  std::string name, sprite;
};

std::vector<Thought> Thoughts() {
  std::ifstream in(std::string(DOGWEEK_ASSETS) + "/templates/ThoughtBubble.json");
  Json t = Json::parse(in);
  std::vector<Thought> out;
  for (const Json& c : t.at("children")) out.push_back({c.at("name"), c.at("components").at(0).at("sprite")});
  return out;
}

// The level in the middle of each range of the meter.
std::vector<int> RangeMiddles() {
  EmotionHUDObj meter;
  std::vector<int> out;
  for (size_t i = 0; i + 1 < meter.emotionLimits.size(); ++i)
    out.push_back((meter.emotionLimits[i] + meter.emotionLimits[i + 1] + 1) / 2);
  return out;
}

Json Rect(Json anchor, Json offset, Json size) {
  Json r = {{"type", "UiRect"}, {"anchor", anchor}, {"pivot", anchor}, {"offset", offset}};
  if (!size.is_null()) r["size"] = size;
  return r;
}

Json Picture(const std::string& sprite) { return {{"type", "FillImage"}, {"sprite", sprite}}; }

std::string SceneJson(const std::vector<Thought>& thoughts, std::vector<Crop>& faces, std::vector<Crop>& pics) {
  Json kids = Json::array();
  std::vector<int> levels = RangeMiddles();
  for (size_t i = 0; i < levels.size(); ++i) {
    const int y = 10 + static_cast<int>(i) * kMeterStep;
    Json set = Json::object();
    set["EmotionHUDObj"] = {{"emotionNumber", levels[i]}};
    set["UiRect"] = Rect(Json::array({0, 0}), Json::array({10, y}), nullptr);
    set["UiRect"].erase("type");
    Json meter = {{"template", "EmotionMeter"}};
    meter["set"]["."] = set;
    kids.push_back(meter);
    faces.push_back({"mood " + std::to_string(levels[i]), 10 + 12, y + 10, kIcon});
  }
  for (size_t j = 0; j < thoughts.size(); ++j) {
    const int x = 340 + static_cast<int>(j % kPerRow) * kCell, y = 10 + static_cast<int>(j / kPerRow) * kCell;
    Json pic = {{"name", "Pic"}};
    pic["components"] = Json::array(
        {Rect(Json::array({0.5, 0.5}), Json::array({3, -10}), Json::array({kPic, kPic})), Picture(thoughts[j].sprite)});
    Json cell = {{"name", thoughts[j].name}};
    cell["components"] = Json::array(
        {Rect(Json::array({0, 0}), Json::array({x, y}), Json::array({140, 140})), Picture("bubbles/thought.svg")});
    cell["children"] = Json::array({pic});
    kids.push_back(cell);
    pics.push_back({thoughts[j].name, x + 70 + 3 - kPic / 2, y + 70 - 10 - kPic / 2, kPic});
  }
  Json camera = {{"name", "Camera"}};
  camera["components"] = Json::array({Json{{"type", "Camera"}}});
  Json ui = {{"name", "Ui"}};
  ui["components"] = Json::array({Json{{"type", "Canvas"}, {"referenceResolution", Json::array({1280, 720})}},
                                  Json{{"type", "UiRect"}, {"stretch", true}}});
  ui["children"] = kids;
  Json scene = {{"name", "greyLooks"}};
  scene["objects"] = Json::array({camera, ui});
  return scene.dump();
}

// Luma of each pixel of the crop, brought to mean 0 and contrast 1.
std::vector<double> Shape(SDL_Surface* s, const Crop& c) {
  std::vector<double> v;
  const auto* px = static_cast<const Uint32*>(s->pixels);
  for (int y = c.y; y < c.y + c.size; ++y)
    for (int x = c.x; x < c.x + c.size; ++x) {
      Uint8 r, g, b;
      SDL_GetRGB(px[y * (s->pitch / 4) + x], s->format, &r, &g, &b);
      v.push_back(0.299 * r + 0.587 * g + 0.114 * b);
    }
  double mean = 0, var = 0;
  for (double x : v) mean += x;
  mean /= static_cast<double>(v.size());
  for (double x : v) var += (x - mean) * (x - mean);
  const double sd = std::sqrt(var / static_cast<double>(v.size())) + 1e-6;
  for (double& x : v) x = (x - mean) / sd;
  return v;
}

// The share of the crop where the two differ by more than one contrast unit: what a mouth turned
// down instead of up, or a second tear, changes.
double Apart(const std::vector<double>& a, const std::vector<double>& b) {
  size_t n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += std::abs(a[i] - b[i]) > 1.0 ? 1 : 0;
  return static_cast<double>(n) / static_cast<double>(a.size());
}

void SaveGrey(SDL_Surface* s, const fs::path& to) {
  SDL_Surface* g = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  auto* px = static_cast<Uint32*>(g->pixels);
  for (int y = 0; y < g->h; ++y)
    for (int x = 0; x < g->w; ++x) {
      Uint8 r, gr, b;
      Uint32& p = px[y * (g->pitch / 4) + x];
      SDL_GetRGB(p, g->format, &r, &gr, &b);
      const auto l = static_cast<Uint8>(0.299 * r + 0.587 * gr + 0.114 * b);
      p = SDL_MapRGB(g->format, l, l, l);
    }
  IMG_SavePNG(g, to.string().c_str());
  SDL_FreeSurface(g);
}

// Below these the two crops are one picture in grey. A recoloured copy comes out at 0; the old
// bunches of flowers, one picture in three colours with only their middles darker or lighter, at
// 0.03; different things in the bubbles from 0.12. The meter's faces share their round head and
// eyes and differ in the mouth, brows and tear: from 0.014 (a mouth turned down against a straight
// one).
constexpr double kLeastFace = 0.01, kLeastPicture = 0.06;

void ExpectEachApart(SDL_Surface* s, const std::vector<Crop>& crops, double least) {
  std::vector<std::vector<double>> shapes;
  for (const Crop& c : crops) shapes.push_back(Shape(s, c));
  for (size_t i = 0; i < crops.size(); ++i)
    for (size_t j = i + 1; j < crops.size(); ++j)
      EXPECT_GT(Apart(shapes[i], shapes[j]), least)
          << crops[i].name << " and " << crops[j].name << " tell apart only by colour";
}

TEST(GreyLooks, EveryMoodIconAndThoughtPictureDiffersInShape) {
  std::vector<Crop> faces, pics;
  const std::vector<Thought> thoughts = Thoughts();
  ASSERT_FALSE(thoughts.empty());
  const std::string scene = WriteTempFile("grey-looks.json", SceneJson(thoughts, faces, pics));
  const fs::path png = TestTempDir() / "grey-looks.png";
  std::string out, err;
  ASSERT_EQ(
      RunBinary({"--headless", "--scene", scene, "--frames", "3", "--screen", "1280x720", "--snapshot", png.string()},
                out, err),
      0)
      << err;
  SDL_Surface* raw = IMG_Load(png.string().c_str());
  ASSERT_NE(raw, nullptr) << png;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  ASSERT_NE(s, nullptr);
  if (const char* keep = std::getenv("DOGWEEK_GREY_LOOKS")) SaveGrey(s, fs::path(keep) / "grey-looks.png");
  ExpectEachApart(s, faces, kLeastFace);
  ExpectEachApart(s, pics, kLeastPicture);
  SDL_FreeSurface(s);
}

}  // namespace
}  // namespace dw::test
