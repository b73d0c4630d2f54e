// The settings file's text: what a line may say, what is refused and with which message, and that
// what is written reads back the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/Settings.h"
#include "persistence/SettingsText.h"

namespace dw {
namespace {

// Each test feeds text to SettingsText::Read, which changes the Settings statics and returns its
// messages, then compares both results with what is expected. Live is a snapshot of four of those
// statics, so one comparison checks the whole outcome, including settings that had to stay
// untouched. Because the statics outlive a call, they are reset around each test and again
// wherever a read must start from the defaults.
struct Live {
  int textSize;
  bool reducedMotion, captions, vibration;
  bool operator==(const Live&) const = default;
};
// The order must follow Live's fields: swapping two of the bools would still compile and compare
// the wrong settings.
Live Now() { return {Settings::textSize, Settings::reducedMotion, Settings::captions, Settings::vibration}; }
constexpr Live kDefaults{100, false, false, true};

class SettingsTextTest : public ::testing::Test {
 protected:
  void SetUp() override { Settings::ResetStatics(); }
  void TearDown() override { Settings::ResetStatics(); }
};

TEST_F(SettingsTextTest, ReadsWhatItCanTrustAndNamesTheLineOfWhatItCannot) {
  struct Case {
    const char* name;
    std::string text;
    // Language has no place in Live, so the language case proves only its message and that these
    // four stay put.
    Live after;
    std::vector<std::string> messages;
  };
  // The text with a zero byte passes its length, 13, since a plain C string would end at "cap".
  // The oversized text is 12 + 4096 = 4108 bytes, and its valid first line must not take effect
  // either.
  const Case cases[] = {
      {"every key",
       "version=1\ntextSize=150\nreducedMotion=on\ncaptions=on\nvibration=off\n",
       {150, true, true, false},
       {}},
      {"comments, blanks, spaces and CR LF",
       "# mine\r\n\r\n  textSize = 125 \r\n\tcaptions=on\r\n",
       {125, false, true, true},
       {}},
      {"no version, no final newline", "reducedMotion=on", {100, true, false, true}, {}},
      {"empty", "", kDefaults, {}},
      {"a value outside the choices",
       "textSize=90\ncaptions=yes\n",
       kDefaults,
       {"line 1: textSize '90' is not 100, 125 or 150; kept 100", "line 2: captions 'yes' is not off or on; kept off"}},
      {"an unknown key", "colour=blue\ncaptions=on\n", {100, false, true, true}, {"line 1: unknown key 'colour'"}},
      {"not key=value",
       "captions\n=on\n",
       kDefaults,
       {"line 1: 'captions' is not key=value", "line 2: unknown key ''"}},
      {"a key given twice keeps the first",
       "captions=on\ncaptions=off\n",
       {100, false, true, true},
       {"line 2: captions given again (first on line 1); the first kept"}},
      {"a newer version reads the keys it knows",
       "version=2\ntextSize=125\nhaloColour=fr\n",
       {125, false, false, true},
       {"line 1: version 2 is newer than this game's 1; reading the keys it knows",
        "line 3: unknown key 'haloColour'"}},
      {"a language the game has not",
       "language=klingon\n",
       kDefaults,
       {"line 1: language 'klingon' is not system, en, es, de, fr or pt-BR; kept system"}},
      {"a bad version",
       "version=one\nversion=1\n",
       kDefaults,
       {"line 1: version 'one' is not a whole number from 1", "line 2: version given again"}},
      {"control bytes are shown escaped",
       std::string("cap\0tions=on\n", 13),
       kDefaults,
       {"line 1: unknown key 'cap\\x00tions'"}},
      {"a long key is cut in the message",
       std::string(100, 'k') + "=1\n",
       kDefaults,
       {"line 1: unknown key '" + std::string(40, 'k') + "...'"}},
      {"larger than any settings file",
       "captions=on\n" + std::string(SettingsText::kMaxBytes, '#'),
       kDefaults,
       {"longer than 4096 bytes, not a settings file; nothing read"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Read leaves keys it was not given alone, so without this the first case's vibration=off
    // would show up in the next one.
    Settings::ResetStatics();
    EXPECT_EQ(SettingsText::Read(c.text), c.messages);
    EXPECT_EQ(Now(), c.after);
  }
}

TEST_F(SettingsTextTest, AFloodOfBadLinesIsToldInABoundedNumberOfMessages) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "x=1\n";
  auto messages = SettingsText::Read(text);
  // 100 bad lines less the 84 summed up leaves 16 told singly, plus the closing line. The assert
  // also keeps back() off an empty list.
  ASSERT_EQ(messages.size(), SettingsText::kMaxMessages + 1);
  EXPECT_EQ(messages.back(), "and 84 more lines refused");
}

TEST_F(SettingsTextTest, WhatIsWrittenReadsBackTheSame) {
  for (int size : Settings::kTextSizes)
    for (int bits = 0; bits < 8; ++bits) {
      Settings::textSize = size;
      Settings::reducedMotion = bits & 1;
      Settings::captions = bits & 2;
      Settings::vibration = bits & 4;
      const Live written = Now();
      const std::string text = SettingsText::Write();
      // Back to defaults before reading, or the comparison would pass even if Read did nothing.
      Settings::ResetStatics();
      EXPECT_TRUE(SettingsText::Read(text).empty()) << text;
      EXPECT_EQ(Now(), written) << text;
    }
}

}  // namespace
}  // namespace dw
