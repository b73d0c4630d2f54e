// Value names of enumerations, field descriptions that use them, and the class-wide resets the
// registry collects from the classes it registers.
#include <gtest/gtest.h>

#include <string>

#include "Fixture.h"
#include "platform/TypeRegistry.h"

namespace dw::test {
namespace {

// Gaps, a value counted on from the previous one, and a far-off sentinel, as the game's lists have.
DW_ENUM(KIND, int, FIRST = 0, SECOND, FIFTH = 5, SIXTH, NONE = 500);

class Holder : public Behaviour {
 public:
  DW_NESTED_ENUM(MODE, int, OFF, ON);
  KIND kind = KIND::NONE;
  MODE mode = MODE::OFF;
  static inline int resets = 0;
  static void ResetStatics() { ++resets; }
  static void Describe(TypeBuilder<Holder>& t) { t.Field("kind", &Holder::kind).Field("mode", &Holder::mode); }
};

// Inherits Holder's reset: registering both must not run it twice.
class SubHolder : public Holder {};

// The older way of naming values, kept for headers that still use it.
enum class OLD_STYLE { A = 1, B = 2 };

}  // namespace
}  // namespace dw::test

template <>
struct dw::EnumNames<dw::test::OLD_STYLE> {
  static constexpr std::pair<dw::test::OLD_STYLE, const char*> entries[] = {{dw::test::OLD_STYLE::A, "A"},
                                                                            {dw::test::OLD_STYLE::B, "B"}};
};

namespace dw::test {
namespace {

struct NameCase {
  KIND value;
  const char* name;
  int number;
};

TEST(EnumNamesTest, EveryValueCarriesTheNameItWasWrittenWith) {
  for (const auto& c :
       {NameCase{KIND::FIRST, "FIRST", 0}, NameCase{KIND::SECOND, "SECOND", 1}, NameCase{KIND::FIFTH, "FIFTH", 5},
        NameCase{KIND::SIXTH, "SIXTH", 6}, NameCase{KIND::NONE, "NONE", 500}}) {
    EXPECT_EQ(static_cast<int>(c.value), c.number) << c.name;
    EXPECT_EQ(EnumName(c.value), c.name);
    EXPECT_EQ(EnumFromName<KIND>(c.name), c.value) << c.name;
  }
  EXPECT_EQ(EnumEntries<KIND>().size(), 5u);
}

TEST(EnumNamesTest, UnknownNamesAndNumbersAreReportedNotGuessed) {
  EXPECT_EQ(EnumFromName<KIND>("THIRD"), std::nullopt);
  EXPECT_EQ(EnumFromName<KIND>("FIRST = 0"), std::nullopt) << "the written value is not part of the name";
  EXPECT_EQ(EnumFromName<KIND>(""), std::nullopt);
  EXPECT_EQ(EnumName(static_cast<KIND>(3)), "3");
}

TEST(EnumNamesTest, NestedAndOlderFormsNameTheirValues) {
  EXPECT_EQ(EnumName(Holder::MODE::ON), "ON");
  EXPECT_EQ(EnumFromName<Holder::MODE>("OFF"), Holder::MODE::OFF);
  EXPECT_EQ(EnumName(OLD_STYLE::B), "B");
  EXPECT_EQ(EnumFromName<OLD_STYLE>("A"), OLD_STYLE::A);
}

TEST(TypeRegistryTest, SceneFieldsReadValueNamesAndListThemInTheDescription) {
  TypeRegistry reg;
  reg.Register<Holder>("Holder");
  const TypeInfo* info = reg.Find("Holder");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->FindField("kind")->typeName, "one of FIRST, SECOND, FIFTH, SIXTH, NONE");
  auto part = reg.Make("Holder");
  LoadContext ctx;
  info->FindField("kind")->read(*part, Json("SIXTH"), ctx);
  info->FindField("mode")->read(*part, Json("ON"), ctx);
  auto& h = static_cast<Holder&>(*part);
  EXPECT_EQ(h.kind, KIND::SIXTH);
  EXPECT_EQ(h.mode, Holder::MODE::ON);
  EXPECT_THROW(info->FindField("kind")->read(*part, Json("SEVENTH"), ctx), FieldError);
  EXPECT_THROW(info->FindField("kind")->read(*part, Json(6), ctx), FieldError);
  EXPECT_EQ(h.kind, KIND::SIXTH) << "a rejected value leaves the field as it was";
}

TEST(TypeRegistryTest, RegisteringAClassPutsItsResetOnTheListOnce) {
  TypeRegistry reg;
  Holder::resets = 0;
  reg.Register<Holder>("Holder");
  reg.Register<SubHolder>("SubHolder");
  reg.AddReset(&Holder::ResetStatics);
  reg.ResetStatics();
  EXPECT_EQ(Holder::resets, 1);
  reg.Clear();
  reg.ResetStatics();
  EXPECT_EQ(Holder::resets, 1) << "a cleared registry forgets its resets";
}

}  // namespace
}  // namespace dw::test
