// Numbers from outside text: what is a number, and everything that only looks like one.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/ParseNumber.h"

namespace dw {
namespace {

// Runs ParseFloat over tables of texts and checks both its result and its output argument, which a
// refusal must leave as it was.
TEST(ParseFloat, PlainDecimalsAreNumbers) {
  struct Case {
    const char* text;
    float value;
  };
  for (Case c : {Case{"0", 0}, Case{"1.5", 1.5f}, Case{"-0.25", -0.25f}, Case{".5", 0.5f}, Case{"0.016666", 0.016666f},
                 Case{"1e3", 1000}, Case{"2.5E-2", 0.025f}, Case{"3.4e38", 3.4e38f}}) {
    // No row expects -99, so an output that was never written is noticed.
    float got = -99;
    EXPECT_TRUE(ParseFloat(c.text, got)) << c.text;
    EXPECT_FLOAT_EQ(got, c.value) << c.text;
  }
}

// 1e999 and 1e-999 lie outside float's range and are refused, not turned into infinity or zero.
TEST(ParseFloat, AnythingElseIsRefusedAndLeavesTheOutputAlone) {
  for (const char* text : {"", " 1", "1 ", "+1", "1x", "1.5.2", "-", "e5", "nan", "inf", "-inf", "0x10", "1e999",
                           "-1e999", "1e-999", "1,5"}) {
    float got = 7;
    EXPECT_FALSE(ParseFloat(text, got)) << '"' << text << '"';
    EXPECT_EQ(got, 7) << text;
  }
  float got = 7;
  EXPECT_FALSE(ParseFloat(std::string(100000, '1'), got)) << "no copy of an unbounded text";
}

}  // namespace
}  // namespace dw
