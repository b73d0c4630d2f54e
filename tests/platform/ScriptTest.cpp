// Runner scripts are outside input (bots, testers): every line either parses to what it says or
// refuses the whole file with the line and the reason.
#include <gtest/gtest.h>

#include "platform/session/Script.h"

namespace dw {
namespace {

// Feeds short scripts to ParseScript and checks both outcomes: commands with an empty error, or an
// error with no commands. Each row of the table is one test; a null error means the text must
// parse, otherwise it is a fragment that the message must contain. Row names double as test names
// once characters other than letters and digits are replaced.
struct ScriptCase {
  const char* name;
  const char* text;
  const char* error;  // nullptr: parses
};
inline void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class ScriptParser : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptParser, ParsesOrNamesTheLineAndReason) {
  const ScriptCase& c = GetParam();
  // The second argument is the name that messages put before the line number, as in s.txt:2.
  ScriptParse p = ParseScript(c.text, "s.txt");
  if (!c.error) {
    EXPECT_EQ(p.error, "") << c.name;
    // A parser that skipped what it did not understand would also report no error.
    EXPECT_FALSE(p.commands.empty()) << c.name;
    return;
  }
  // Good lines before the bad one are dropped too: '5 up' is fine, but '3 up' after it leaves no
  // commands at all.
  EXPECT_TRUE(p.commands.empty()) << c.name;
  // A fragment is enough, so a row can leave out the file name or the rest of a list of keys.
  EXPECT_NE(p.error.find(c.error), std::string::npos) << c.name << ": " << p.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptParser,
    ::testing::Values(
        ScriptCase{"taps and world points", "1 tap 10 20\n2 down-world -3.5 4e2\n3 move 0 0\n4 up\n", nullptr},
        ScriptCase{"largest coordinate", "1 tap-world 1e6 -1e6\n", nullptr},
        ScriptCase{"infinite tap", "1 tap inf inf\n", "s.txt:1: bad number in 'tap inf inf': 'inf' is outside"},
        ScriptCase{"infinite world tap", "# header\n1 tap-world inf -inf\n",
                   "s.txt:2: bad number in 'tap-world inf -inf'"},
        ScriptCase{"not a number", "1 down nan 0\n", "'nan' is outside"},
        ScriptCase{"huge world point", "1 down-world 3e38 3e38\n", "'3e38' is outside -1000000..1000000"},
        ScriptCase{"beyond a double", "1 move 0 1e999\n", "'1e999' is outside"},
        ScriptCase{"just past the range", "1 tap 1000001 0\n", "'1000001' is outside"},
        ScriptCase{"word for a number", "1 tap 10 abc\n", "'abc' is not a number"},
        ScriptCase{"trailing junk", "1 tap 10 5px\n", "'5px' is not a number"},
        ScriptCase{"frame past a long", "99999999999999999999 up\n", "bad frame number"},
        ScriptCase{"frame zero", "0 up\n", "bad frame number '0'"},
        ScriptCase{"frames backwards", "5 up\n3 up\n", "s.txt:2: frame 3 comes after frame 5"},
        ScriptCase{"keys pressed, held and let go",
                   "1 key escape\n2 key tab\n3 key-down up\n4 key-down w\n5 key-up up\n6 key shift-tab\n7 key 5\n",
                   nullptr},
        ScriptCase{"unknown key", "1 key f13\n", "s.txt:1: key takes one key name: escape up down"},
        ScriptCase{"escape is not held", "1 key-down escape\n", "key-down takes one key name: up down"},
        ScriptCase{"key without a name", "1 key-up\n", "key-up takes one key name"},
        ScriptCase{"a pad plugged in, pressed, pushed and pulled out",
                   "1 pad-connect 0\n2 pad-button 0 a\n3 pad-down 0 up\n4 pad-up 0 up\n5 pad-axis 0 left-x -1\n"
                   "6 pad-axis 0 left-y 0.25\n7 pad-disconnect 0\n8 pad-connect 1048576\n",
                   nullptr},
        ScriptCase{"pad id not a number", "1 pad-connect one\n",
                   "s.txt:1: pad-connect: 'one' is not a pad id (0..1048576)"},
        ScriptCase{"pad id below zero", "1 pad-button -1 a\n", "'-1' is not a pad id"},
        ScriptCase{"pad id past the range", "1 pad-connect 1048577\n", "'1048577' is not a pad id"},
        ScriptCase{"pad without an id", "1 pad-disconnect\n", "pad-disconnect takes a pad id"},
        ScriptCase{"unknown pad button", "1 pad-down 0 z\n", "pad-down takes a pad id and a button: a b x y back"},
        ScriptCase{"pad button without a pad", "1 pad-up a\n", "pad-up takes a pad id and a button"},
        ScriptCase{"unknown pad axis", "1 pad-axis 0 right-x 1\n", "takes a pad id, an axis (left-x left-y)"},
        ScriptCase{"axis past full travel", "1 pad-axis 0 left-x 1.5\n", "a value from -1 to 1"},
        ScriptCase{"axis not finite", "1 pad-axis 0 left-y nan\n", "a value from -1 to 1"},
        ScriptCase{"axis without a value", "1 pad-axis 0 left-y\n", "a value from -1 to 1"},
        ScriptCase{"unknown pad command", "1 pad-shake 0\n", "unknown command 'pad-shake'"},
        ScriptCase{"snapshot escaping its folder", "1 snapshot ../x\n", "plain file name"},
        ScriptCase{"screen turned, with and without a safe area", "1 screen 1080 2400\n2 screen 2400 1080 126 0 0 63\n",
                   nullptr},
        ScriptCase{"screen too small", "1 screen 15 800\n", "16..8192"},
        ScriptCase{"screen too large", "1 screen 800 8193\n", "16..8192"},
        ScriptCase{"screen of a fraction", "1 screen 800.5 600\n", "16..8192"},
        ScriptCase{"screen with a partial safe area", "1 screen 800 600 10 10\n", "WIDTH HEIGHT [LEFT TOP RIGHT"},
        ScriptCase{"screen with an endless inset", "1 screen 800 600 0 inf 0 0\n", "bad safe-area inset"}),
    [](const auto& info) {
      // Test names take letters, digits and underscores, so 'frame zero' becomes frame_zero. Two
      // rows must not become the same name, since gtest wants each to be unique.
      std::string n = info.param.name;
      // isalnum is undefined for most negative values and char may be signed, hence the cast.
      for (auto& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

}  // namespace
}  // namespace dw
