// The list of the pictures a start drew lies in the user's cache folder: whatever is there must
// be taken only when it is wholly a list, and refused with a reason otherwise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/StartPictures.h"

namespace dw::test {
namespace {

const std::string kHead = "dogweek start pictures 1\nscreen 1280x720\n";

TEST(StartPictures, AListReadsBackAsItWasWritten) {
  // The screen differs from the one in kHead, and the pictures are not square, so swapped widths
  // and heights would show.
  StartPictures list{2400, 1080, {{"house/den.svg", 720, 390}, {"hud/panel-help.svg", 684, 594}}};
  std::string why;
  auto again = StartPictures::Parse(list.Format(), why);
  ASSERT_TRUE(again) << why;
  EXPECT_EQ(again->screenW, 2400);
  EXPECT_EQ(again->screenH, 1080);
  ASSERT_EQ(again->pictures.size(), 2u);
  EXPECT_EQ(again->pictures[1].picture, "hud/panel-help.svg");
  EXPECT_EQ(again->pictures[1].w, 684);
  EXPECT_EQ(again->pictures[1].h, 594);
  // Comparing the whole text also covers the first picture, whose fields are not checked one by
  // one above.
  EXPECT_EQ(again->Format(), list.Format());
}

TEST(StartPictures, AnythingButAWholeListIsRefusedWithWhy) {
  struct Case {
    std::string text;
    const char* why;
  };
  std::string many = kHead;
  for (size_t i = 0; i <= StartPictures::kMaxPictures; ++i) many += "1 1 a.svg\n";
  // Reasons are compared whole, line number included. The name with a zero byte is built with its
  // length, 13, because a plain C string would end at that byte. The last case passes the byte
  // limit by the length of the head.
  const std::vector<Case> cases = {
      {"", "no screen size"},
      {"dogweek start pictures 2\n", "line 1: not a start pictures list"},
      {"dogweek start pictures 1\nscreen 1280*720\n", "line 2: not a screen size"},
      {"dogweek start pictures 1\nscreen  1280x720\n", "line 2: not 'screen WxH'"},
      {"dogweek start pictures 1\nscreen 0x720\n", "line 2: not a screen size"},
      {"dogweek start pictures 1\nscreen 1280x720", "line 2: not ended"},
      {kHead + "65 65\n", "line 3: not 'W H PICTURE'"},
      {kHead + "-5 65 a.svg\n", "line 3: not 'W H PICTURE'"},
      {kHead + "8193 65 a.svg\n", "line 3: not 'W H PICTURE'"},
      {kHead + "065 65 a.svg\n", "line 3: not 'W H PICTURE'"},
      {kHead + "65 65 a.svg\n65 65 ../secret.svg\n", "line 4: not a picture's name"},
      {kHead + "65 65 /etc/a.svg\n", "line 3: not a picture's name"},
      {kHead + "65 65 hud/..a.svg\n", "line 3: not a picture's name"},
      {kHead + "65 65 hud//a.svg\n", "line 3: not a picture's name"},
      {kHead + "65 65 hud/a.png\n", "line 3: not a picture's name"},
      {kHead + "65 65 hud/a b.svg\n", "line 3: not 'W H PICTURE'"},
      {kHead + std::string("65 65 a\0.svg\n", 13), "line 3: not a picture's name"},
      {many, "line 515: too many pictures"},
      {kHead + std::string(StartPictures::kMaxBytes, 'x'), "longer than 65536 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 80));
    // A fresh string for each case, so a reason left from the case before cannot match.
    std::string why;
    EXPECT_FALSE(StartPictures::Parse(c.text, why));
    EXPECT_EQ(why, c.why);
  }
}

}  // namespace
}  // namespace dw::test
