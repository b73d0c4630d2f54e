// Every text of every language in its box at every screen shape the game is made for: drawn by the
// one fit rule (TextFit.h), none may need more than it allows; a round-ended button's label box on
// its face, so a text the rule fits to the box does not run over the button's ends. Also: the font
// has every letter the tables use.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Fixture.h"
#include "platform/Camera.h"
#include "platform/Language.h"
#include "platform/Screen.h"
#include "platform/Strings.h"
#include "platform/TextFit.h"
#include "platform/Ui.h"
#include "platform/UiLayout.h"
#include "platform/sdl/SdlRenderer.h"
#include "shell/DayCard.h"
#include "shell/WeekTexts.h"

namespace dw::test {
namespace {

struct ScreenSize {
  int w, h;
};
const ScreenSize kScreens[] = {{360, 640}, {412, 915}, {1280, 720}, {2400, 1080}, {1080, 2400}};

// Scenes holding every HUD and menu label: the house brings the controller's HUD (pause, help,
// quit, clock, notices) and both characters' speech bubbles.
const char* const kScenes[] = {"mainMenu",  "optionsMenu", "creditsScene",   "cutscene1",
                               "cutscene2", "cutscene3",   "tricksMinigame", "house"};

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Labels whose text the code sets, by the end of their path, with every text it may set there.
std::vector<std::string> CodeTexts(const std::string& path) {
  auto lists = [](std::initializer_list<const char*> keys) {
    std::vector<std::string> out;
    for (const char* k : keys)
      for (const auto& line : Strings::List(k)) out.push_back(line);
    return out;
  };
  if (EndsWith(path, "/Ui/TextBox/Text"))
    return lists({"trick.intro", "trick.introCave", "trick.good", "trick.bad", "trick.end", "trick.endCave"});
  if (EndsWith(path, "/Praise/Text")) return lists({"trick.praise"});
  if (EndsWith(path, "/ResetConfirm/Panel/Count"))
    return {Strings::Format("options.resetAsk", {"3"}), Strings::Text("options.resetDone")};
  if (EndsWith(path, "/DayClockHud/DayText")) return lists({"clock.days"});
  if (EndsWith(path, "/DayClockHud/TimeText")) {
    std::string wide = Strings::Text("clock.time");
    for (const char* f : {"{h12}", "{h24}"})
      if (auto at = wide.find(f); at != std::string::npos) wide.replace(at, std::string(f).size(), "23");
    if (auto at = wide.find("{mm}"); at != std::string::npos) wide.replace(at, 4, "55");
    return {wide};
  }
  return {};
}

// What a speech bubble may say: everything Iris or Grant says.
std::vector<std::string> SpokenBy(const std::string& path) {
  std::vector<std::string> out;
  const bool iris = path.rfind("Iris/", 0) == 0 || path.find("/Iris/") != std::string::npos;
  const std::string prefix = iris ? "iris." : "grant.";
  for (const auto& [key, e] : Strings::English().entries)
    if (key.rfind(prefix, 0) == 0)
      for (const auto& line : Strings::List(key)) out.push_back(line);
  return out;
}

class TextFitTest : public WorldTest {
 protected:
  std::unique_ptr<SdlRenderer> measure = SdlRenderer::Offscreen(16, 16, {std::string(DOGWEEK_ASSETS) + "/art"});

  // Every text of a label in its box as the screen now lays it out; how many were checked.
  int CheckLabel(const TextLabel& label, const std::vector<std::string>& texts, const std::string& where) {
    auto rect = UiLayout::RectOf(label.Object());
    Canvas* canvas = UiLayout::CanvasOf(label.Object());
    EXPECT_TRUE(rect && canvas) << where << label.Object().Path();
    if (!rect || !canvas) return 0;
    const float size = label.fontSize * UiLayout::ScaleOf(*canvas);
    for (const auto& text : texts)
      EXPECT_TRUE(FitText(*measure, text, size, rect->w, rect->h, label.wrap).fits)
          << where << label.Object().Path() << ": \"" << text << "\" overflows " << rect->w << "x" << rect->h;
    return static_cast<int>(texts.size());
  }

  // The day's end card as each night of the week fills it, however the day went, with both
  // people's totals, the mood and the next morning's change at their widest: the texts its code
  // sets, where they land.
  int CheckDayCard(const std::string& where) {
    // The HUD kept from the scene before may still stand beside the house's own: each is checked.
    auto cards = world->FindAll<DayCard>(true);
    EXPECT_FALSE(cards.empty()) << where << "the house has the day's card";
    int checked = 0;
    using Went = WeekTexts::Went;
    for (auto& card : cards)
      for (int day = 0; day <= WeekTexts::lastDayIndex; ++day)
        for (Went went : {Went::GOOD, Went::FINE, Went::HARD}) {
          DayCard::Summary s;
          s.day = day;
          s.nextDay = std::min(day + 1, WeekTexts::lastDayIndex);
          s.broughtIris = {ITEM_TYPE::SHOES};
          s.broughtGrant = {ITEM_TYPE::GRANT_TOY};
          s.moodFromIris = 100;
          s.moodFromGrant = -100;
          s.mood = 100;
          s.morningChange = went == Went::GOOD ? 0 : -100;  // "no change" in words
          s.went = went;
          s.line = WeekTexts::Family(day, went);
          card->Open(s);
          const std::string when = where + "day " + std::to_string(day) + " ";
          for (auto& label : world->FindAll<TextLabel>(true)) {
            const std::string path = label->Object().Path();
            if (label->textKey.empty() && !label->text.empty() && path.find("/DayCard/") != std::string::npos &&
                card->Object().Path() == path.substr(0, card->Object().Path().size()))
              checked += CheckLabel(*label, {label->text}, when);
          }
          card->Close();
        }
    return checked;
  }
};

TEST_F(TextFitTest, EveryTextOfEveryLanguageFitsItsBoxAtEveryScreenShape) {
  ASSERT_GT(measure->MeasureText("Wonderful!", 24, 0).x, 60) << "text is measured by the real font";
  int checked = 0, spoken = 0, dayCard = 0;
  for (std::string_view code : kLanguages) {
    ASSERT_TRUE(Strings::Select(std::string(code)));
    for (ScreenSize screen : kScreens) {
      Screen::Set(screen.w, screen.h);
      for (const char* scene : kScenes) {
        world->LoadNow(scene);
        const std::string where =
            std::string(code) + " " + std::to_string(screen.w) + "x" + std::to_string(screen.h) + " " + scene + " ";
        for (auto& label : world->FindAll<TextLabel>(true)) {
          const std::string path = label->Object().Path();
          std::vector<std::string> texts = CodeTexts(path);
          if (!label->textKey.empty()) texts.push_back(Strings::Text(label->textKey));
          if (UiLayout::RectOf(label->Object())) {
            checked += CheckLabel(*label, texts, where);
          } else if (label->worldHeight > 0) {
            auto cam = Camera::Main();
            ASSERT_TRUE(cam) << where;
            const float ppu = cam->PixelsPerUnit();
            for (const auto& text : SpokenBy(path)) {
              ++spoken;
              EXPECT_TRUE(FitText(*measure, text, label->fontSize * ppu, label->worldWidth * ppu,
                                  label->worldHeight * ppu, label->wrap)
                              .fits)
                  << where << path << ": \"" << text << "\" overflows its bubble";
            }
          }
        }
        if (std::string_view(scene) == "house") dayCard += CheckDayCard(where);
      }
    }
  }
  EXPECT_GT(checked, 1000);
  EXPECT_GT(dayCard, 0) << "the day's card is checked";
  EXPECT_GT(spoken, 500) << "both speech bubbles are checked";
}

// The fit rule wraps at spaces; a word wider than its box is drawn smaller until it fits a line
// rather than cut inside itself (the font library would break "Mitwirkende" as "Mitwirkend" over
// "e"), and a box too narrow for a word even at half size counts as overflowing.
TEST_F(TextFitTest, AWordTooWideForItsBoxIsDrawnSmallerNotCutInTwo) {
  const float written = 34;
  const float word = measure->MeasureText("Mitwirkende", written, 0).x;
  const float good = measure->MeasureText("Good", written, 0).x,
              morning = measure->MeasureText("morning!", written, 0).x;
  struct Case {
    const char* text;
    const char* widest;  // its widest word
    float boxW;
    bool smaller;  // drawn below the written size
    bool fits;
  };
  const Case cases[] = {
      {"Mitwirkende", "Mitwirkende", word + 2, false, true},                    // the word fits its line
      {"Mitwirkende", "Mitwirkende", word * 0.8f, true, true},                  // one line, smaller
      {"Good morning!", "morning!", std::max(good, morning) + 4, false, true},  // two lines, written size
      {"Sag Mitwirkende", "Mitwirkende", word * 0.8f, true, true},              // the long word decides
      {"Mitwirkende", "Mitwirkende", word * 0.4f, true, false},                 // not even at half size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.boxW));
    TextFit fit = FitText(*measure, c.text, written, c.boxW, 200, true);
    EXPECT_EQ(fit.fits, c.fits);
    EXPECT_EQ(fit.pixelSize < written, c.smaller) << fit.pixelSize;
    if (c.fits) {
      EXPECT_LE(measure->MeasureText(c.widest, fit.pixelSize, 0).x, c.boxW + 1)
          << "the widest word on a line of its own at the size drawn";
    }
  }
}

// The face of a button's picture: its outlined rectangle, as a share of the picture (0..1), with
// its corners' radius and its outline's width in the same shares, across and down.
struct Face {
  float x = 0, y = 0, w = 0, h = 0, rx = 0, strokeX = 0, strokeY = 0;
  bool pill = false;  // ends fully round: the radius is half the face's height
};

// The number in the attribute `name` of one tag ("x", "rx", "stroke-width"...); 0 when it has none.
float Attribute(const std::string& tag, const std::string& name) {
  const std::string key = name + "=\"";
  for (size_t at = tag.find(key); at != std::string::npos; at = tag.find(key, at + 1)) {
    // After a space only: "stroke-width" holds no "width".
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    const size_t from = at + key.size(), to = tag.find('"', from);
    const std::string value = tag.substr(from, to == std::string::npos ? std::string::npos : to - from);
    if (value.empty() || value.find_first_not_of("0123456789.") != std::string::npos) continue;
    return std::stof(value);
  }
  return 0;
}

// The first tag <name ...> in `svg` that holds `with`; empty when there is none. (Plain text
// search: std::regex trips GCC's uninitialised-use warning in the sanitizer build.)
std::string Tag(const std::string& svg, const std::string& name, const std::string& with) {
  const std::string open = "<" + name;
  for (size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at + 1)) {
    const size_t end = svg.find('>', at);
    if (end == std::string::npos) break;
    std::string tag = svg.substr(at, end - at + 1);
    if (tag.find(with) != std::string::npos) return tag;
  }
  return "";
}

std::optional<Face> FaceOf(const std::string& sprite) {
  std::ifstream in(std::string(DOGWEEK_ASSETS) + "/art/" + sprite);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string svg = ss.str();
  const std::string root = Tag(svg, "svg", ""), tag = Tag(svg, "rect", "stroke=");
  if (root.empty() || tag.empty()) return std::nullopt;
  const float W = Attribute(root, "width"), H = Attribute(root, "height");
  const float h = Attribute(tag, "height"), rx = Attribute(tag, "rx"), stroke = Attribute(tag, "stroke-width");
  if (W <= 0 || H <= 0 || h <= 0) return std::nullopt;
  return Face{Attribute(tag, "x") / W,
              Attribute(tag, "y") / H,
              Attribute(tag, "width") / W,
              h / H,
              rx / W,
              stroke / W,
              stroke / H,
              rx * 2 >= h - 0.5f};
}

// A label over a button whose ends are fully round: the fit rule keeps its text in the label's
// box, so the box must keep inside the face's outline from top to bottom and at least half the
// ends' radius in from each end, where the round of the end would cut the text's corners.
TEST_F(TextFitTest, ARoundEndedButtonsLabelKeepsOffItsEnds) {
  int checked = 0;
  for (ScreenSize screen : kScreens) {
    Screen::Set(screen.w, screen.h);
    for (const char* scene : kScenes) {
      world->LoadNow(scene);
      for (auto& button : world->FindAll<Button>(true)) {
        auto picture = button->Object().Get<FillImage>();
        auto rect = UiLayout::RectOf(button->Object());
        std::optional<Face> face = picture ? FaceOf(picture->sprite) : std::nullopt;
        if (!rect || !face || !face->pill) continue;
        const float left = rect->x + (face->x + face->strokeX / 2 + face->rx / 2) * rect->w;
        const float right = rect->x + (face->x + face->w - face->strokeX / 2 - face->rx / 2) * rect->w;
        const float top = rect->y + (face->y + face->strokeY / 2) * rect->h;
        const float bottom = rect->y + (face->y + face->h - face->strokeY / 2) * rect->h;
        for (auto& child : button->Object().Children()) {
          auto label = child->Get<TextLabel>();
          auto box = label ? UiLayout::RectOf(*child) : std::nullopt;
          if (!box) continue;
          ++checked;
          const std::string where = std::to_string(screen.w) + "x" + std::to_string(screen.h) + " " + scene + " " +
                                    child->Path() + " on " + picture->sprite;
          constexpr float kSlack = 0.5f;
          EXPECT_GE(box->x + kSlack, left) << where;
          EXPECT_LE(box->x + box->w - kSlack, right) << where;
          EXPECT_GE(box->y + kSlack, top) << where;
          EXPECT_LE(box->y + box->h - kSlack, bottom) << where;
        }
      }
    }
  }
  EXPECT_GT(checked, 0) << "round-ended buttons are found";
}

// Each letter as UTF-8 decodes it; the tables are valid UTF-8 (the reader refuses anything else).
std::set<Uint32> Letters(const std::string& s) {
  std::set<Uint32> out;
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
    Uint32 cp = n == 1 ? c : c & (0x3f >> (n - 1));
    for (int k = 1; k < n && i + static_cast<size_t>(k) < s.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3f);
    out.insert(cp);
    i += static_cast<size_t>(n);
  }
  return out;
}

TEST(TextFont, TheFontHasEveryLetterOfEveryLanguage) {
  ASSERT_EQ(TTF_WasInit() || TTF_Init() == 0, true) << TTF_GetError();
  const char* env = SDL_getenv("DOGWEEK_FONT");
  TTF_Font* font = TTF_OpenFont(env && *env ? env : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 20);
  ASSERT_NE(font, nullptr) << TTF_GetError();
  for (std::string_view code : kLanguages) {
    StringTable t;
    std::string error;
    ASSERT_TRUE(ReadStringTable(DOGWEEK_ASSETS, std::string(code), t, error)) << error;
    for (const auto& [key, e] : t.entries)
      for (const auto& line : e.lines)
        for (Uint32 cp : Letters(line)) {
          if (cp == '\n') continue;
          EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << code << " " << key << ": U+" << std::hex << cp;
        }
  }
  TTF_CloseFont(font);
}

}  // namespace
}  // namespace dw::test
