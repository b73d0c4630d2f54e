// Scores come from files beside the clips, so a broken or hostile one must be refused whole
// rather than half played or used to reach outside the clip folder.
#include <gtest/gtest.h>

#include "platform/AudioScore.h"

namespace dw {
namespace {

// Score text goes through ParseAudioScore, which gives back a list of sections and an error. An
// accepted score has an empty error and its clip names in playing order, repeats included; a
// refused one has a message and no sections at all.
TEST(AudioScore, ReadsSectionsInOrderSkippingCommentsAndBlankLines) {
  auto s = ParseAudioScore("# piece\n a-1.ogg \n\nb_2.ogg\r\na-1.ogg");
  EXPECT_EQ(s.error, "");
  EXPECT_EQ(s.sections, (std::vector<std::string>{"a-1.ogg", "b_2.ogg", "a-1.ogg"}));
  EXPECT_TRUE(IsAudioScore("music-day.score"));
  EXPECT_FALSE(IsAudioScore("music-day.ogg"));
}

TEST(AudioScore, RefusesWhatCannotBePlayed) {
  struct Case {
    const char* name;
    std::string text;
    std::string error;
  };
  // The path case has a good first line, which must be dropped with the bad second. The oversized
  // text is one long comment, so its size has to be reported rather than "no sections".
  const std::vector<Case> cases = {
      {"empty", "", "no sections"},
      {"only comments", "# nothing\n\n", "no sections"},
      {"a path", "a.ogg\n../secret.ogg\n", "line 2: not a clip name: ../secret.ogg"},
      {"a folder", "sub/a.ogg", "line 1: not a clip name: sub/a.ogg"},
      {"not an Ogg clip", "a.wav", "line 1: not a clip name: a.wav"},
      {"hidden file", ".ogg", "line 1: not a clip name: .ogg"},
      {"another score", "b.score", "line 1: not a clip name: b.score"},
      {"spaces inside", "a b.ogg", "line 1: not a clip name: a b.ogg"},
      {"too many sections",
       [] {
         std::string t;
         // The <= writes 257 lines, one past the limit, in only 1542 bytes, so the size limit
         // cannot be what refuses it.
         for (size_t k = 0; k <= kMaxScoreSections; ++k) t += "a.ogg\n";
         return t;
       }(),
       "more than 256 sections"},
      {"too large", std::string(kMaxScoreBytes + 1, '#'), "score is larger than 65536 bytes"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = ParseAudioScore(c.text);
    EXPECT_EQ(s.error, c.error);
    EXPECT_TRUE(s.sections.empty()) << "a refused score plays nothing";
  }
}

}  // namespace
}  // namespace dw
