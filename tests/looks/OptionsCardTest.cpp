// The options screen's cards hold their rows clear of their borders: at every screen shape each
// control on the options card and on the accessibility panel keeps a margin inside it, and the row
// of buttons under the options card stays below it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Fixture.h"
#include "platform/Screen.h"
#include "platform/UiLayout.h"
#include "platform/World.h"

namespace dw::test {
namespace {

class OptionsCardTest : public WorldTest {
 protected:
  PixelRect RectOf(const std::string& path) {
    Ref<SceneObject> o = world->Find(path);
    EXPECT_TRUE(static_cast<bool>(o)) << path;
    std::optional<PixelRect> r = o ? UiLayout::RectOf(*o) : std::nullopt;
    EXPECT_TRUE(r) << path;
    return r.value_or(PixelRect{});
  }
};

TEST_F(OptionsCardTest, EveryControlOnACardKeepsAMarginInsideItAndTheButtonsBelowStayOffIt) {
  struct Card {
    const char* card;
    std::vector<std::string> controls;
    std::vector<std::string> below;
  };
  const std::string panel = "Options/AccessPanel/Panel/";
  const Card cards[] = {
      {"Options/Card",
       {"Options/SfxRow/Sfx", "Options/MusicRow/Music", "Options/LanguageRow/Language", "Options/Reset",
        "Options/Access"},
       {"Options/Back", "Options/Play", "Options/Credits"}},
      {"Options/AccessPanel/Panel",
       {panel + "TextSize/Size100", panel + "TextSize/Size125", panel + "TextSize/Size150", panel + "Motion/Switch",
        panel + "Captions/Switch", panel + "Vibration/Switch", panel + "Done"},
       {}},
  };
  struct Shape {
    int w, h;
  };
  for (Shape s : {Shape{360, 640}, Shape{1280, 720}, Shape{2400, 1080}, Shape{1080, 2400}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    Screen::Set(s.w, s.h);
    world->LoadNow("optionsMenu");
    for (const Card& k : cards) {
      SCOPED_TRACE(k.card);
      const PixelRect card = RectOf(k.card);
      // A card's drawn border lies a little inside its rectangle and its shadow under it: a
      // twenty-fifth of its height clears both with room to spare.
      const float margin = card.h / 25;
      for (const std::string& path : k.controls) {
        SCOPED_TRACE(path);
        const PixelRect c = RectOf(path);
        EXPECT_GE(c.x, card.x + margin);
        EXPECT_LE(c.x + c.w, card.x + card.w - margin);
        EXPECT_GE(c.y, card.y + margin);
        EXPECT_LE(c.y + c.h, card.y + card.h - margin);
      }
      for (const std::string& path : k.below) EXPECT_GE(RectOf(path).y, card.y + card.h - 0.5f) << path;
    }
  }
}

}  // namespace
}  // namespace dw::test
