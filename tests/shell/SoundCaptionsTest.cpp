// Captions: every clip the game ships has its line, and the shipped HUD's strip shows the lines of
// what plays, only with captions on, one line per sound however often it repeats, gone after its
// time (of real time: the title holds the game clock still).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "persistence/Settings.h"
#include "platform/Audio.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "shell/CaptionTexts.h"
#include "shell/SoundCaptions.h"

namespace dw::test {
namespace {

TEST(CaptionTexts, EveryShippedClipHasItsOwnLine) {
  ResetAllStatics();  // the English table
  int clips = 0;
  for (const auto& f : std::filesystem::directory_iterator(std::string(DOGWEEK_ASSETS) + "/audio")) {
    const std::string name = f.path().filename().string();
    if (f.path().extension() != ".ogg" && f.path().extension() != ".score") continue;
    ++clips;
    EXPECT_TRUE(CaptionTexts::Knows(name)) << name;
    const std::string line = CaptionTexts::For(name);
    EXPECT_TRUE(line.size() > 2 && line.front() == '[' && line.back() == ']') << name << ": " << line;
  }
  EXPECT_GT(clips, 50);
  EXPECT_EQ(CaptionTexts::For("grab-keys.ogg"), "[keys picked up]");
  EXPECT_EQ(CaptionTexts::For("drop-sweater-grant.ogg"), "[Grant's sweater dropped]");
  EXPECT_EQ(CaptionTexts::For("talk-iris-3.ogg"), "[Iris talks]");
  EXPECT_EQ(CaptionTexts::For("grab-nothing.ogg"), "[sound]") << "an unknown clip is still said";
  EXPECT_FALSE(CaptionTexts::Knows("grab-nothing.ogg"));
}

class Captions : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    LoadNamed("house", R"({ "objects": [ { "template": "HudGroup" } ] })");
    Step(2);
  }
  void Play(const std::string& clip) { Hud().audioSource->PlayOnce(clip); }
  bool StripShown() { return Obj("HudGroup/Captions/Strip").ActiveSelf(); }
};

TEST_F(Captions, ShowWhatPlaysOnlyWhenOnAndForTheirTime) {
  Play("door-open.ogg");
  Step(1);
  EXPECT_TRUE(SoundCaptions::Showing().empty()) << "captions are off by default";
  EXPECT_FALSE(StripShown());

  Settings::captions = true;
  Time::SetScale(0);  // the title's stopped clock does not hold a caption up
  Play("door-open.ogg");
  Play("grab-keys.ogg");
  Play("door-open.ogg");
  Step(1);
  EXPECT_EQ(SoundCaptions::Showing(), (std::vector<std::string>{"[keys picked up]", "[door opens]"}))
      << "a sound again renews its line, last";
  EXPECT_TRUE(StripShown());
  EXPECT_EQ(Obj("HudGroup/Captions/Strip/Line1").Get<TextLabel>()->text, "[door opens]");
  EXPECT_FALSE(Obj("HudGroup/Captions/Strip/Line2").ActiveSelf()) << "the strip is as tall as its lines";

  for (const char* clip : {"bark-1.ogg", "mood-up.ogg", "door-close.ogg"}) Play(clip);
  Step(1);
  EXPECT_EQ(SoundCaptions::Showing(), (std::vector<std::string>{"[Alex barks]", "[happy chime]", "[door closes]"}))
      << "the newest three";

  Step(160);  // 2.7 s
  EXPECT_TRUE(SoundCaptions::Showing().empty());
  EXPECT_FALSE(StripShown());
}

}  // namespace
}  // namespace dw::test
