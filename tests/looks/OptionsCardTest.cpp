// The options card holds its rows clear of its border: at every screen shape each control on it
// keeps a margin inside the card, and the row of buttons under it stays below the card.
#include <gtest/gtest.h>

#include <optional>
#include <string>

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

TEST_F(OptionsCardTest, EveryControlOnTheCardKeepsAMarginInsideItAndTheButtonsBelowStayOffIt) {
  const char* const onCard[] = {"Options/SfxRow/Sfx", "Options/MusicRow/Music", "Options/LanguageRow/Language",
                                "Options/Reset", "Options/Access"};
  const char* const below[] = {"Options/Back", "Options/Play", "Options/Credits"};
  struct Shape {
    int w, h;
  };
  for (Shape s : {Shape{360, 640}, Shape{1280, 720}, Shape{2400, 1080}, Shape{1080, 2400}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    Screen::Set(s.w, s.h);
    world->LoadNow("optionsMenu");
    const PixelRect card = RectOf("Options/Card");
    // The card's drawn border lies a little inside its rectangle and its shadow under it: a
    // twenty-fifth of its height clears both with room to spare.
    const float margin = card.h / 25;
    for (const char* path : onCard) {
      SCOPED_TRACE(path);
      const PixelRect c = RectOf(path);
      EXPECT_GE(c.x, card.x + margin);
      EXPECT_LE(c.x + c.w, card.x + card.w - margin);
      EXPECT_GE(c.y, card.y + margin);
      EXPECT_LE(c.y + c.h, card.y + card.h - margin);
    }
    for (const char* path : below) EXPECT_GE(RectOf(path).y, card.y + card.h - 0.5f) << path;
  }
}

}  // namespace
}  // namespace dw::test
