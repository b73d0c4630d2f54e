// The string tables: what the reader refuses (and names), what a lookup answers when a language
// lacks a text, and how a system's language choice maps onto the game's five.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Fixture.h"
#include "platform/Language.h"
#include "platform/Log.h"
#include "platform/StringTable.h"
#include "platform/Strings.h"

namespace dw::test {
namespace {
namespace fs = std::filesystem;

// A single text and a list are both held as lines; the list flag is what tells a text from a list
// of one.
TEST(StringTable, ReadsTextsAndListsAndRefusesWhatItCannotTrustNamingFileAndName) {
  StringTable t;
  std::string error;
  ASSERT_TRUE(ParseStringTable(R"({"a.b": "One", "days": ["Mon", "Tue"], "two-lines": "x\ny"})", "xx.json", t, error))
      << error;
  ASSERT_NE(t.Find("a.b"), nullptr);
  EXPECT_FALSE(t.Find("a.b")->list);
  EXPECT_EQ(t.Find("a.b")->lines, std::vector<std::string>{"One"});
  EXPECT_TRUE(t.Find("days")->list);
  EXPECT_EQ(t.Find("days")->lines, (std::vector<std::string>{"Mon", "Tue"}));

  // The expected error is only a part of the message, so wording after it may change freely.
  struct Case {
    std::string text;
    std::string error;  // what the message holds
  };
  const std::string tooLong(kMaxStringTextBytes + 1, 'a');
  std::string many = "[";
  // The <= makes one line more than a list may hold: 65 where the message allows 1 to 64. The
  // comma goes before every line but the first.
  for (size_t i = 0; i <= kMaxStringListLines; ++i) many += std::string(i ? "," : "") + "\"x\"";
  many += "]";
  const Case cases[] = {
      {"", "xx.json: bad JSON"},
      {"{\"a\": \"b\"", "xx.json: bad JSON"},
      {"[\"a\"]", "xx.json: is not an object of names and texts"},
      {R"({"a": 3})", "xx.json: a: is not a text (nor a list of texts)"},
      {R"({"a": null})", "xx.json: a: is not a text"},
      {R"({"a": {"b": "c"}})", "xx.json: a: is not a text"},
      {R"({"a": []})", "xx.json: a: a list holds 1 to 64 texts"},
      {R"({"a": ["ok", 2]})", "xx.json: a: line 2 is not a text"},
      {R"({"a": [["deep"]]})", "xx.json: bad JSON"},
      {R"({"a b": "c"})", "xx.json: a b: a name is letters"},
      {R"({"": "c"})", "xx.json: : a name is letters"},
      {R"({"a": "bell\u0007"})", "xx.json: a: holds a control character"},
      {"{\"a\": \"" + tooLong + "\"}", "xx.json: a: is longer than"},
      {R"({"a": ")" + std::string("\xff") + R"("})", "xx.json: bad JSON"},
      {"{\"a\": " + many + "}", "xx.json: a: a list holds 1 to 64 texts"},
  };
  for (const auto& c : cases) {
    StringTable out;
    std::string why;
    EXPECT_FALSE(ParseStringTable(c.text, "xx.json", out, why)) << c.text.substr(0, 60);
    EXPECT_NE(why.find(c.error), std::string::npos) << c.text.substr(0, 60) << " -> " << why;
    // A refused table must stay empty, even where a good line came first, as "ok" does before the
    // 2.
    EXPECT_TRUE(out.entries.empty());
  }
}

TEST(StringTable, RefusesAFileAboveItsSizeBeforeParsing) {
  StringTable t;
  std::string error;
  // Spaces alone are no JSON either, so getting the size message rather than "bad JSON" shows that
  // the size is checked first.
  std::string huge(kMaxStringFileBytes + 1, ' ');
  EXPECT_FALSE(ParseStringTable(huge, "big.json", t, error));
  EXPECT_NE(error.find("big.json: is larger than"), std::string::npos) << error;
}

// A folder of string files made for one test.
class StringFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the path, so tests of this fixture do not share files.
    dir = (TestTempDir() / ("strings-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
              .string();
    fs::remove_all(dir);
    fs::create_directories(dir + "/strings");
  }
  // Strings holds its tables for the whole process, so the game's own texts are loaded again for
  // whichever test runs next.
  void TearDown() override { Strings::Load(DOGWEEK_ASSETS, "en"); }
  void Write(const std::string& code, const std::string& text) {
    // The unnamed stream closes at the end of the statement, so the text is on disk before a Load
    // that follows.
    std::ofstream(dir + "/strings/" + code + ".json") << text;
  }
  std::string dir;
};

TEST_F(StringFiles, ALanguageLackingATextOrWithAListOfAnotherLengthShowsEnglishForIt) {
  // English is the measure for the other table: German has one day against two, lacks "only.en",
  // and has "stale", which English does not know.
  Write("en", R"({"hello": "Hello", "days": ["Mon", "Tue"], "count": "{0} of {1}", "only.en": "Just English"})");
  Write("de", R"({"hello": "Hallo", "days": ["Mo"], "count": "{1} von {0}", "stale": "Alt"})");
  // Made before Load, since the messages counted below are logged while the tables are read.
  LogCapture log;
  EXPECT_TRUE(Strings::Load(dir, "de"));
  EXPECT_EQ(Strings::Language(), "de");
  EXPECT_EQ(Strings::Text("hello"), "Hallo");
  // The whole list falls back to English; "Mo" is not mixed with "Tue".
  EXPECT_EQ(Strings::List("days"), (std::vector<std::string>{"Mon", "Tue"}));
  EXPECT_EQ(Strings::Text("only.en"), "Just English");
  // The German text turns the order round: {1} is "5" and {0} is "3".
  EXPECT_EQ(Strings::Format("count", {"3", "5"}), "5 von 3");
  EXPECT_EQ(log.CountStartingWith("Strings: de.json: days: has 1 lines where English has 2"), 1);
  EXPECT_EQ(log.CountStartingWith("Strings: de.json: stale: is no name the game uses"), 1);

  // A name no table knows reads as itself, reported once.
  EXPECT_EQ(Strings::Text("no.such"), "no.such");
  // An unknown list answers with one line rather than none. This is the second lookup of the name,
  // yet the count below stays at 1.
  EXPECT_EQ(Strings::List("no.such").size(), 1u);
  EXPECT_EQ(log.CountStartingWith("Strings: no text for 'no.such'"), 1);

  // References handed out stay good across a change of language.
  const std::string& hallo = Strings::Text("hello");
  int before = Strings::Revision();
  EXPECT_TRUE(Strings::Select("en"));
  EXPECT_GT(Strings::Revision(), before);
  EXPECT_EQ(Strings::Text("hello"), "Hello");
  EXPECT_EQ(hallo, "Hallo");
}

TEST_F(StringFiles, ABrokenOrMissingLanguagePlaysOnInEnglishAndSaysWhichFileAndName) {
  Write("en", R"({"hello": "Hello"})");
  Write("fr", R"({"hello": 7})");
  LogCapture log;
  // False means the asked language was not taken, not that there are no texts: English is in use
  // afterwards.
  EXPECT_FALSE(Strings::Load(dir, "fr"));
  EXPECT_EQ(Strings::Language(), "en");
  EXPECT_EQ(Strings::Text("hello"), "Hello");
  EXPECT_EQ(log.CountStartingWith("Strings: " + dir + "/strings/fr.json: hello: is not a text"), 1);
  EXPECT_FALSE(Strings::Select("es"));  // no file
  EXPECT_EQ(Strings::Language(), "en");
  EXPECT_EQ(log.CountStartingWith("Strings: " + dir + "/strings/es.json"), 1);
  // An unknown code is refused as such, while "es" above is a known language and is reported by
  // the path of its file.
  EXPECT_FALSE(Strings::Select("xx"));
  EXPECT_EQ(log.CountStartingWith("Strings: no language 'xx'"), 1);
}

TEST(StringsFill, PlacesArgumentsByNumberAndLeavesTheRestAsWritten) {
  EXPECT_EQ(Strings::Fill("Really? {0}", {"3"}), "Really? 3");
  EXPECT_EQ(Strings::Fill("{1}-{0}-{1}", {"a", "b"}), "b-a-b");
  // One argument fills only {0}, so {2} has nothing to take; {x} is no number and the last brace
  // never closes. All three stay as written.
  EXPECT_EQ(Strings::Fill("{2} {x} {", {"a"}), "{2} {x} {");
  EXPECT_EQ(Strings::Fill("", {"a"}), "");
}

TEST(Language, SystemNamesMapOntoTheGamesLanguagesElseEnglish) {
  struct Case {
    const char* locale;
    const char* language;  // "" for none of the five
  };
  // Case, the - or _ separator, and any region, encoding or @ part make no difference, and both
  // kinds of Portuguese give pt-BR. "deu" gives none, so the whole language part has to match, not
  // just its first two letters.
  const Case cases[] = {
      {"de_DE.UTF-8", "de"}, {"de", "de"},       {"fr_CA", "fr"},     {"FR-fr", "fr"}, {"es-419", "es"},
      {"es_ES@euro", "es"},  {"pt_BR", "pt-BR"}, {"pt-PT", "pt-BR"},  {"en_GB", "en"}, {"C", ""},
      {"POSIX", ""},         {"", ""},           {"it_IT.UTF-8", ""}, {"deu", ""},     {"C.UTF-8", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageOfLocale(c.locale), c.language) << c.locale;
  // The first entry the game has wins: Italian is passed over, and French comes before German. The
  // fall back to English belongs to the list; a single locale answers "".
  EXPECT_EQ(LanguageOfList({"it-IT", "fr-FR", "de"}), "fr");
  EXPECT_EQ(LanguageOfList({"ja", "zh"}), "en");
  EXPECT_EQ(LanguageOfList({}), "en");
}

TEST(Language, TheDesktopFollowsLcAllThenLcMessagesThenLang) {
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    const char* language;
  };
  // An empty variable counts as unset, so "", "" and pt_BR give pt-BR. A set one decides even when
  // it names no game language: LC_ALL=C gives English although LANG asks for French.
  const Case cases[] = {
      {nullptr, nullptr, "es_ES.UTF-8", "es"}, {nullptr, "fr_FR", "es_ES", "fr"}, {"de_AT", "fr_FR", "es_ES", "de"},
      {"C", nullptr, "fr_FR", "en"},           {nullptr, nullptr, nullptr, "en"}, {"", "", "pt_BR", "pt-BR"},
      {nullptr, nullptr, "ja_JP", "en"},
  };
  // nullptr has to remove the variable, or the value from the case before would still be there.
  auto set = [](const char* name, const char* v) { v ? setenv(name, v, 1) : unsetenv(name); };
  for (const auto& c : cases) {
    set("LC_ALL", c.all);
    set("LC_MESSAGES", c.messages);
    set("LANG", c.lang);
    EXPECT_EQ(LanguageOfEnvironment(), c.language)
        << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
  }
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  unsetenv("LANG");
}

}  // namespace
}  // namespace dw::test
