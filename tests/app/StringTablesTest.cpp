// The shipped string tables, checked like code: English is the game's own text as written, every
// language has every name (lists as long as English's, the same blanks to fill), and every name is
// used by the code or a scene, and every name they use is there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Language.h"
#include "platform/StringTable.h"

namespace dw::test {
namespace {
namespace fs = std::filesystem;

// Loads one language's table. A failed read is reported with the reader's own message but does not
// stop the caller, because the ASSERT macros of GoogleTest need a function that returns void.
// Tests that would mislead on an empty table therefore have to check for one themselves.
StringTable Read(const std::string& code) {
  StringTable t;
  std::string error;
  EXPECT_TRUE(ReadStringTable(DOGWEEK_ASSETS, code, t, error)) << error;
  return t;
}

// Gives the whole file as one string, so a marker and its name are found even when a line break
// stands between them. A file that can't be opened gives an empty string, and so adds no names and
// no failure of its own.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The quoted texts in `text` from `at` up to the first ',' or ')' outside quotes.
void QuotedUntilEnd(const std::string& text, size_t at, std::set<std::string>& out) {
  // Only characters outside quotes are tested here, since the body jumps over quoted text; a comma
  // or bracket inside a name does not end the search. For a call written as (cave ?
  // "trick.endCave" : "trick.end"), both names are taken before the closing bracket stops the
  // loop. Stopping at the first comma keeps later arguments, such as the values that fill a text,
  // from being taken for names.
  while (at < text.size() && text[at] != ')' && text[at] != ',') {
    if (text[at] == '"') {
      size_t close = text.find('"', at + 1);
      // An unclosed quote ends the search, and the names already found stay in the set.
      if (close == std::string::npos) return;
      out.insert(text.substr(at + 1, close - at - 1));
      // Lands on the closing quote, and the step below moves past it. Without this jump the
      // closing quote would be read as the opening of another text.
      at = close;
    }
    ++at;
  }
}

// The names the code asks for (Strings::Text/List/Format("name"), either side of a "?:") and the
// scenes' labels name ("textKey": "name").
std::set<std::string> NamesUsed() {
  // This is a plain text search, not a parse. A name has to stand as a literal directly in the
  // call or after the scene's key; one handed over in a variable is not seen, and its table entry
  // would then be reported as unused. As a set, it holds a name once however many places use it.
  std::set<std::string> used;
  // Takes the asset path to end in the folder's name: with a closing slash, parent_path would only
  // drop the slash and the searches below would look in the wrong place.
  const fs::path root = fs::path(DOGWEEK_ASSETS).parent_path();
  auto collect = [&](const fs::path& dir, const std::vector<std::string>& markers) {
    // Goes through subfolders as well. A folder that does not exist throws, which GoogleTest
    // reports as a failure of the test that asked.
    for (const auto& f : fs::recursive_directory_iterator(dir)) {
      if (!f.is_regular_file()) continue;
      const std::string text = Slurp(f.path());
      // Each marker gets its own pass over the file, starting again one character after the last
      // hit, so several calls on one line are all found.
      for (const auto& marker : markers)
        for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1))
          QuotedUntilEnd(text, at + marker.size(), used);
    }
  };
  // Covers headers as well as source files, which matters because some names, such as those of the
  // trick intro, are asked for in a header.
  collect(root / "src", {"Strings::Text(", "Strings::List(", "Strings::Format("});
  collect(root / "assets" / "scenes", {"\"textKey\":"});
  collect(root / "assets" / "templates", {"\"textKey\":"});
  return used;
}

// Pins the English wording, so a changed text has to be changed here too. It looks only at the
// names in this list: an English entry missing from the list passes here unnoticed.
TEST(StringTables, EnglishHoldsTheGamesTextsAsWritten) {
  // A single text is written as a list of one line. Order and repeats count, because whole lists
  // are compared: the repeated opening lines of iris.magazine have to be there as often as they
  // stand here.
  const std::map<std::string, std::vector<std::string>> expected = {
      {"iris.gotFlowers", {"Wow, they are so beautiful!"}},
      {"iris.flowersVase", {"Let's put them in the vase."}},
      {"iris.training", {"Alex, let's train!"}},
      {"iris.letsGo", {"Okay Grant, let's go!"}},
      {"iris.backyardOpen", {"You can go to the Backyard now!"}},
      {"iris.neighborhoodOpen", {"You can go to the Neighborhood now!"}},
      {"iris.cantPlay",
       {"I can't play right now!", "I'll be late for work!", "No time!", "Where did I leave it...",
        "Let's do that later.", "Oh I'm so stressed out!", "Work is going horribly.", "I can never get enough sleep.",
        "I'm too tired to play."}},
      {"iris.anyItem",
       {"I'll play with you later, promise.", "I remember when I bought that.", "Now don't lose those Alex.",
        "Those are getting worn out", "How lovely!", "See if Grant wants that.",
        "I may need a new sweater this winter.", "GOODNESS! Alex, be careful!", "Yes, let's not slobber on everything.",
        "I wonder when the new issue comes.", "Look for some flowers for me.", "Now don't go tearing it up.",
        "Let's train!", "I love these!", "Wonderful!", "Grant is getting bigger...", "Now that's Grant's be careful.",
        "Grant may like that one.", "I love that one."}},
      {"iris.magazine",
       {"I think I've read that one.", "I think I've read that one.", "I think I've read that one.",
        "I think I've read that one.", "Hmm.. that article is new.", "'How to Sell Thyme at the Market.'",
        "It's like a 'time is money' joke!", "Except not quite. Disappointing.", "Oh well."}},
      {"iris.correctItem",
       {"Oh great, you found my shoes!", "Good dog, my sweater!", "Thank you Alex for my necklace!",
        "There are my keys. Good doggie!", "Oh my sweater, there it is!"}},
      {"iris.correctItemAfterWork",
       {"I love this magazine!", "Should I cook or order in?", "I thought we were out of toilet paper.",
        "Let's put that knife away.", "If you're favorite toy!"}},
      {"iris.play", {"Fetch!", "Haha, let's play!", "Such a good boy!", "Good dog!", "pooch smooch!"}},
      {"iris.mustGoToWork",
       {"Finally, I'm ready for work.", "Okay Grant, time to leave!", "Grant, I'm waiting, let's go!",
        "We have to go now!", "Come on, out the door!"}},
      {"iris.lateForWork",
       {"Oh no, I'm late for work!", "Grant, hurry up, we have to go!", "Grant, I'm not kidding, move it!",
        "I am in big, trouble.", "I guess I have to leave anyway."}},
      {"iris.goodbye", {"Bye Alex!", "Goodbye Alex!", "We love you!", "We'll miss you!", "Bye bye!"}},
      {"iris.helloBackHome",
       {"Hello, we're home!", "I'm so stressed!", "The Center is in trouble!", "Work was awful!",
        "What a terrible day at work!", "Oh, what a horrible day.", "I'm so glad to be home", "I nearly quit today!"}},
      {"iris.helloGoodDog", {"There he is!", "There's my good dog!", "Such a good boy!", "Alex is a good doggie!"}},
      {"iris.helloNoDog", {"I'm so tired.", "Where's the dog?"}},
      {"iris.timeForBed",
       {"Oh I'm sleepy. Time for bed.", "Let's get in bed.", "I'm ready for bed.", "Time to go to sleep.",
        "Bed time."}},
      {"iris.cavePrep", {"Grant?", "Grant!", "Where are you?!"}},
      {"iris.caveWait",
       {"Oh no!", "Grant is trapped in the cave!", "We have to rescue him.", "I'll instruct you.",
        "Remember--we trained for this!"}},
      {"grant.cantPlay",
       {"We have to get ready!", "I can't play with you before school.", "Auntie said get ready.", "I'll play later.",
        "We have to go soon."}},
      {"grant.anyItem",
       {"Ew, it's all slobbery.", "I don't need that silly.", "Those are for adults.", "I've already got shoes on!",
        "Pretty!", "My duckie! I love him!", "Clothes are kind of boring.", "Be careful!",
        "Auntie says I can't cook yet.", "That's special for Auntie.", "For flowers!", "That's for your tushy.",
        "Take it to Auntie to train!", "Wonderful!", "Smells nice.", "I've already got a shirt on.",
        "My lucky umbrella!", "Pretty pictures!", "Sparkly!"}},
      {"grant.correctItemAfterWork",
       {"I'm going to squish him!", "Yay! I'm going to squish him!", "This makes me feel like an adult.",
        "I love reading! Can you read yet?", "Yellow is my favorite."}},
      {"grant.knife",
       {"Be careful!", "Be careful!", "Be careful!", "Be careful!", "That's dangerous.", "Watch out!",
        "Don't poke me with that!", "Auntie, Alex is poking me!", "Stop poking me!",
        "Let's play with something else."}},
      {"grant.correctItem",
       {"Oh great, you found my shoes!", "Good dog, my sweater!", "Thank you Alex for my shoes!",
        "There are my keys. Good doggie!", "Oh my sweater, there it is!"}},
      {"grant.play", {"Fetch!", "Haha, let's play!", "Such a good boy!", "Good dog!", "pooch smooch!"}},
      {"grant.mustGoToWork", {"Time to go!", "Coming...", "I'm ready!", "Let's go.", "Okay!"}},
      {"grant.mustGoToWorkLate", {"Are we late?", "Better go.", "Let's go!"}},
      {"grant.goodbye", {"Bye Alex!", "Goodbye Alex!", "We love you!", "We'll miss you!", "Bye bye!"}},
      {"grant.helloBackHome", {"Hello, we're home!", "We're back!"}},
      {"grant.helloGoodDog", {"There he is!", "There's my good dog!", "Such a good boy!", "Alex is a good doggie!"}},
      {"grant.helloNoDog", {"Hello?", "Where's Alex"}},
      {"grant.timeForBed", {"<yawn>", "I'm sleepy.", "I'm ready for bed."}},
      {"trick.intro", {"Okay Alex, time to train!", "Let's learn some tricks.", "Match my hand gestures."}},
      {"trick.introCave",
       {"Alex, Grant is trapped!", "You'll have to wriggle back there to save him.",
        "You can do it! Just match my hand gestures."}},
      {"trick.good", {"Good boy!", "Such a good boy!", "Wonderful!"}},
      {"trick.bad", {"Oh no...", "We need to work on it.", "Pay attention."}},
      {"trick.end", {"Okay, that's enough for today."}},
      {"trick.endCave", {"Look, it's Grant! You found him!"}},
      {"trick.praise", {"Good!", "Super!", "Great!", "Nice!"}},
      {"trick.jump", {"Jump"}},
      {"trick.sit", {"Sit"}},
      {"trick.crawl", {"Crawl"}},
      {"trick.roll", {"Roll"}},
      {"trick.bark", {"Bark"}},
      {"clock.days", {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}},
      {"clock.time", {"{h12}:{mm}"}},
      {"game.title", {"dogweek"}},
      {"menu.play", {"Play"}},
      {"menu.daysCaption", {"or start a day of the week"}},
      {"menu.day1", {"Mon"}},
      {"menu.day2", {"Tue"}},
      {"menu.day3", {"Wed"}},
      {"menu.day4", {"Thu"}},
      {"menu.day5", {"Fri"}},
      {"menu.training", {"Training"}},
      {"menu.options", {"Options"}},
      {"menu.credits", {"Credits"}},
      {"menu.back", {"Back"}},
      {"options.title", {"Options"}},
      {"options.sfx", {"Sound effects"}},
      {"options.music", {"Music"}},
      {"options.reset", {"Reset progress"}},
      {"options.resetHint", {"Press the red button three times to start the whole week again."}},
      {"options.resetAsk", {"Really Reset Game? {0}"}},
      {"options.resetDone", {"Game is Reset"}},
      {"options.reallyReset", {"Reset"}},
      {"options.resetClose", {"Done"}},
      {"credits.title", {"Credits"}},
      {"credits.team", {"Made by the dogweek team: story, code, pictures and sounds."}},
      {"credits.thanks", {"Alex, Iris and Grant thank you for playing!"}},
      {"credits.fontNotice",
       {"Text is set in DejaVu Sans. Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved. Bitstream Vera is a "
        "trademark of Bitstream, Inc. DejaVu changes are in public domain. Used under the Bitstream Vera font "
        "licence."}},
      {"credits.fontLink", {"DejaVu fonts"}},
      {"story.next", {"Next"}},
      {"story.opening1", {"This is the house where Alex lives."}},
      {"story.opening2", {"Alex lives with Iris and Grant."}},
      {"story.opening3", {"Iris goes to work. Grant goes to school."}},
      {"story.opening4", {"A whole week is ahead!"}},
      {"story.opening5", {"Help Alex make them happy every day!"}},
      {"story.friday1", {"It is Friday evening."}},
      {"story.friday2", {"Iris waits and waits. Grant is not home."}},
      {"story.friday3", {"Where is Grant?"}},
      {"story.friday4", {"Come on, Alex! Let's find Grant!"}},
      {"story.closing1", {"Grant is stuck in the cave!"}},
      {"story.closing2", {"Alex shows all the tricks he learned."}},
      {"story.closing3", {"The rocks roll away. Grant is free!"}},
      {"story.closing4", {"The family is together again."}},
      {"story.closing5", {"Thank you, Alex!"}},
      {"hud.homeSoon", {"Home soon!"}},
      {"hud.loading", {"One moment…"}},
      {"pause.title", {"Paused"}},
      {"pause.resume", {"Resume"}},
      {"pause.mainMenu", {"Main menu"}},
      {"pause.quit", {"Quit"}},
      {"help.title", {"How to play"}},
      {"help.walk", {"Press the floor and Alex walks there."}},
      {"help.take", {"Walk into a thing to take it in the mouth."}},
      {"help.drop", {"Press beside Alex to drop it. Press Alex to bark."}},
      {"help.bring", {"Bring each of them what they are thinking of."}},
      {"help.close", {"Got it!"}},
      {"quit.title", {"Quit the game?"}},
      {"quit.stay", {"Stay"}},
      {"quit.quit", {"Quit"}},
  };
  StringTable en = Read("en");
  for (const auto& [key, lines] : expected) {
    const StringEntry* e = en.Find(key);
    // Ends the test at the first missing name, since the entry is read right after. A changed text
    // only fails its own check, so one run shows every difference up to that point.
    ASSERT_NE(e, nullptr) << key;
    EXPECT_EQ(e->lines, lines) << key;
  }
}

// The blanks a text fills ("{0}", "{mm}", ...), in order; the clock's hours read "{h}" whichever
// way the language counts them.
std::vector<std::string> Blanks(const std::vector<std::string>& lines) {
  // Gathers the blanks of all lines into one list, so an entry is compared as a whole and a
  // translation may move a blank from one line to another.
  std::vector<std::string> out;
  for (const auto& line : lines)
    for (size_t at = line.find('{'); at != std::string::npos; at = line.find('{', at + 1)) {
      size_t close = line.find('}', at);
      // A brace that is never closed ends the search of this line only; the next line is still
      // read.
      if (close == std::string::npos) break;
      std::string b = line.substr(at, close - at + 1);
      // Makes "{h12}:{mm}" and "{h24}:{mm}" both give {h} and {mm}, so a language may use the
      // 24-hour clock without failing against English.
      out.push_back(b == "{h12}" || b == "{h24}" ? "{h}" : b);
    }
  // Sorting lets a translation put its blanks in another order, as its grammar may need. Repeats
  // are kept, so using {0} twice where English has it once still fails.
  std::sort(out.begin(), out.end());
  return out;
}

TEST(StringTables, EveryLanguageHasEveryNameWithListsAndBlanksAsEnglish) {
  StringTable en = Read("en");
  // Each language is held against English in both directions: first every English name is looked
  // up in it, then every name it has is looked up in English.
  for (std::string_view code : kLanguages) {
    // Adds the language code to each failure below, since the messages themselves name only the
    // entry.
    SCOPED_TRACE(std::string(code));
    StringTable t = Read(std::string(code));
    // An empty table would otherwise fail once for every English name. The test ends here, so the
    // languages after this one are not checked in that run.
    ASSERT_FALSE(t.entries.empty());
    for (const auto& [name, e] : en.entries) {
      const StringEntry* other = t.Find(name);
      // Reports the gap and goes on to the next name, so one run lists everything a language still
      // lacks; the checks below need an entry to read.
      if (!other) {
        ADD_FAILURE() << name << " is missing";
        continue;
      }
      EXPECT_EQ(other->list, e.list) << name;
      EXPECT_EQ(other->lines.size(), e.lines.size()) << name;
      EXPECT_EQ(Blanks(other->lines), Blanks(e.lines)) << name;
      // A blank line would pass the counts above and still leave the player with nothing to read.
      for (const auto& line : other->lines) EXPECT_FALSE(line.empty()) << name;
    }
    // Finds names left behind after a removal. A misspelled name shows up twice: as missing in the
    // loop above and as unknown to English here.
    for (const auto& [name, e] : t.entries) EXPECT_NE(en.Find(name), nullptr) << name << " is no name English has";
  }
}

TEST(StringTables, EveryNameIsUsedAndEveryNameUsedIsThere) {
  // English alone is enough here, because the test before this one holds the other languages to
  // the same set of names.
  StringTable en = Read("en");
  const auto used = NamesUsed();
  // If the search finds nothing at all, the first loop below would pass without checking anything
  // and the second would blame every entry; this gives one plain failure instead.
  ASSERT_FALSE(used.empty());
  // Catches a misspelled or removed name before a player meets it.
  for (const auto& name : used) EXPECT_NE(en.Find(name), nullptr) << name << " is used but has no English text";
  // The other direction: text that no code, scene or template asks for has to go, so translators
  // do not work on it for nothing.
  for (const auto& [name, e] : en.entries) EXPECT_TRUE(used.count(name)) << name << " is used by nothing";
}

}  // namespace
}  // namespace dw::test
