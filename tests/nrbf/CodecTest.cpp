// The codec against the format: exact bytes of what we write, round trips, and the layouts other
// conforming writers produce.
#include <gtest/gtest.h>

#include <sstream>

#include "Stream.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

namespace dw::nrbf {
namespace {
using test::Stream;

// Tokens are split on whitespace, so the double spaces in the literals below only group fields.
// Each token is read in base 16 and must fit one byte: "FF" gives 255, while a token that is not
// hex makes std::stoi throw.
std::vector<uint8_t> Hex(const std::string& text) {
  std::vector<uint8_t> out;
  std::istringstream in(text);
  std::string byte;
  while (in >> byte) out.push_back(static_cast<uint8_t>(std::stoi(byte, nullptr, 16)));
  return out;
}

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// The order of the Add calls is the member order in the stream: names, types and values all follow
// it. The reference bytes and LevelClass list the same four names in this order, so a change here
// must be made there as well.
ClassRecord Level(std::string scene, int32_t day, int32_t mood, std::vector<bool> list) {
  ClassRecord r("SaveDataType");
  r.AddString("sceneName", std::move(scene))
      .AddInt32("calenderDayNum", day)
      .AddInt32("emotionLevel", mood)
      .AddBooleanArray("objIsActiveList", list);
  return r;
}

// The reference writer's bytes for ("house", 2, 61, [true, false, true]) in a library named "nrbf".
std::vector<uint8_t> ReferenceLevelBytes() {
  const std::string lib = "nrbf, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  // Header record 00 with root id 1, header id -1 and version 1.0, all little-endian; then record
  // 0C opens the library with id 2, whose length and name follow.
  std::vector<uint8_t> b = Hex("00 01 00 00 00 FF FF FF FF 01 00 00 00 00 00 00 00  0C 02 00 00 00");
  // One byte is enough for the length because the name has 59 characters; the 7-bit length form
  // needs a second byte from 128 up.
  b.push_back(static_cast<uint8_t>(lib.size()));
  auto l = Bytes(lib);
  b.insert(b.end(), l.begin(), l.end());
  // Class record 05 has id 1, a 12-byte name and four members. Types 01 00 00 07 (string, two
  // primitives, primitive array) come before infos 08 08 01, where the string has no entry; then
  // library id 2. The values are string object 3, then 2, 3D = 61 and a reference (09) to id 4.
  // The array itself (0F) comes after all member values, and 0B ends the message.
  auto rest =
      Hex("05 01 00 00 00 0C 53 61 76 65 44 61 74 61 54 79 70 65 04 00 00 00"
          " 09 73 63 65 6E 65 4E 61 6D 65"
          " 0E 63 61 6C 65 6E 64 65 72 44 61 79 4E 75 6D"
          " 0C 65 6D 6F 74 69 6F 6E 4C 65 76 65 6C"
          " 0F 6F 62 6A 49 73 41 63 74 69 76 65 4C 69 73 74"
          " 01 00 00 07  08 08 01  02 00 00 00"
          " 06 03 00 00 00 05 68 6F 75 73 65"
          " 02 00 00 00  3D 00 00 00  09 04 00 00 00"
          " 0F 04 00 00 00 03 00 00 00 01  01 00 01  0B");
  b.insert(b.end(), rest.begin(), rest.end());
  return b;
}

TEST(NrbfWriter, LevelRecordMatchesTheReferenceWriterByteForByte) {
  auto written = Writer::Write(Level("house", 2, 61, {true, false, true}),
                               "nrbf, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  EXPECT_EQ(written, ReferenceLevelBytes());
}

TEST(NrbfWriter, RecordsWithoutStringsOrArraysHaveTheirValuesRightAfterTheClass) {
  ClassRecord player("SaveDataTypePlayer");
  player.AddInt32("calenderDayNum", 4).AddInt32("emotionLevel", 100).AddInt32("playerProgress", -2);
  // Six bytes describe three members: three types 0 (primitive), then three infos 8 (Int32). After
  // library id 2 the values are bare little-endian integers with no record or id in front, so -2
  // is FE FF FF FF and the message end follows at once.
  auto expected = Stream()
                      .Header()
                      .Library(2, std::string(Writer::kLibraryName))
                      .U8(5)
                      .I32(1)
                      .Lps("SaveDataTypePlayer")
                      .I32(3)
                      .Lps("calenderDayNum")
                      .Lps("emotionLevel")
                      .Lps("playerProgress")
                      .U8s({0, 0, 0, 8, 8, 8})
                      .I32(2)
                      .I32(4)
                      .I32(100)
                      .I32(-2)
                      .End();
  EXPECT_EQ(Writer::Write(player), expected.bytes);

  ClassRecord options("SaveDataTypeOptions");
  options.AddBoolean("sfxVolumeOn", false).AddBoolean("musicVolumeOn", true);
  expected = Stream()
                 .Header()
                 .Library(2, std::string(Writer::kLibraryName))
                 .U8(5)
                 .I32(1)
                 .Lps("SaveDataTypeOptions")
                 .I32(2)
                 .Lps("sfxVolumeOn")
                 .Lps("musicVolumeOn")
                 .U8s({0, 0, 1, 1})
                 .I32(2)
                 .U8s({0, 1})
                 .End();
  EXPECT_EQ(Writer::Write(options), expected.bytes);
}

ClassRecord EveryKind() {
  ClassRecord r("Everything");
  // Takes a value as its raw little-endian bytes, whose number must match the width of the type:
  // {1, 0x80} for Int16 is 0x8001, or -32767.
  auto prim = [&](const char* name, PrimitiveType t, std::vector<uint8_t> bytes) {
    r.Add({name, MemberType::Primitive(t), {Value::Kind::Primitive, t, std::move(bytes), {}}});
  };
  prim("b", PrimitiveType::Byte, {0xFE});
  prim("sb", PrimitiveType::SByte, {0x80});
  prim("i16", PrimitiveType::Int16, {1, 0x80});
  prim("u16", PrimitiveType::UInt16, {0xFF, 0xFF});
  prim("u32", PrimitiveType::UInt32, {1, 2, 3, 4});
  prim("f", PrimitiveType::Single, {0, 0, 0x80, 0x3F});
  prim("i64", PrimitiveType::Int64, {1, 2, 3, 4, 5, 6, 7, 0x88});
  prim("u64", PrimitiveType::UInt64, {8, 7, 6, 5, 4, 3, 2, 1});
  prim("d", PrimitiveType::Double, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F});
  prim("ts", PrimitiveType::TimeSpan, {9, 9, 9, 9, 0, 0, 0, 0});
  prim("dt", PrimitiveType::DateTime, {1, 0, 0, 0, 0, 0, 0, 0x40});
  r.AddNullString("nothing");
  // Eight raw bytes are two Int32 items, 1 and -1. The item type is given twice, in the member
  // type and in the value, and the two agree.
  r.Add({"ints",
         MemberType::Array(PrimitiveType::Int32),
         {Value::Kind::PrimitiveArray, PrimitiveType::Int32, {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, {}}});
  // A default Value in a member declared as an Int32 array: the declared type must survive
  // although there are no items to infer it from.
  r.Add({"noInts", MemberType::Array(PrimitiveType::Int32), Value{}});
  // The length prefix counts UTF-8 bytes, not characters: this text has 10 code points in 17
  // bytes.
  r.AddString("word", "Grüße, 犬 🐕");
  return r;
}

TEST(NrbfRoundTrip, EveryRecordComesBackEqual) {
  std::vector<bool> many(300);
  for (size_t i = 0; i < many.size(); ++i) many[i] = i % 3 == 0;
  ClassRecord player("SaveDataTypePlayer");
  player.AddInt32("calenderDayNum", INT32_MIN).AddInt32("emotionLevel", INT32_MAX).AddInt32("playerProgress", 0);
  ClassRecord options("SaveDataTypeOptions");
  options.AddBoolean("sfxVolumeOn", true).AddBoolean("musicVolumeOn", false);
  // The edges are an empty string with an empty list, and a 200-byte name: 200 is above 127, so
  // its length is written as C8 01.
  const ClassRecord cases[] = {
      Level("house", 2, 61, {true, false, true}),
      Level("", 0, 0, {}),
      Level(std::string(200, 'n'), 5, 100, many),  // two-byte string length, long array
      player,
      options,
      EveryKind(),
  };
  for (auto& record : cases) {
    auto back = Reader::Read(Writer::Write(record));
    ASSERT_TRUE(back) << record.Name() << ": " << back.error;
    EXPECT_EQ(*back.record, record) << record.Name();
  }
}

// The start of a level stream up to its member values, with the ids and library a test chooses.
Stream LevelClass(int32_t classId = 1, int32_t libraryId = 2) {
  // The class id must equal the header's root id, and the library id must have been declared
  // earlier in the stream. The seven bytes are the member types 1, 0, 0, 7 and then the infos 8,
  // 8, 1. The caller appends the four values next, in member order.
  return Stream()
      .U8(5)
      .I32(classId)
      .Lps("SaveDataType")
      .I32(4)
      .Lps("sceneName")
      .Lps("calenderDayNum")
      .Lps("emotionLevel")
      .Lps("objIsActiveList")
      .U8s({1, 0, 0, 7, 8, 8, 1})
      .I32(libraryId);
}

struct AcceptCase {
  const char* name;
  Stream stream;
  ClassRecord expected;
};

TEST(NrbfReader, AcceptsTheLayoutsOtherConformingWritersUse) {
  auto house = Level("house", 2, 61, {true, false, true});
  ClassRecord nullName("SaveDataType");
  nullName.AddNullString("sceneName")
      .AddInt32("calenderDayNum", 2)
      .AddInt32("emotionLevel", 61)
      .AddBooleanArray("objIsActiveList", {true, false, true});
  // References may point back (7) or ahead (9), since ids are resolved over the whole stream.
  // Binary array record 7 spells out its shape, rank 1 and length 3 before the item type; shape 3
  // adds a lower bound, here 0. In the long length form, 85 80 80 80 00 holds 5 in the low seven
  // bits of its first byte and then adds only zeros, so it still means 5.
  const AcceptCase cases[] = {
      {"reference writer's file", Stream{ReferenceLevelBytes()}, house},
      {"array before the class record",
       Stream()
           .Header()
           .Library(2)
           .BoolArray(4, {1, 0, 1})
           .Append(LevelClass())
           .String(3, "house")
           .I32(2)
           .I32(61)
           .Ref(4)
           .End(),
       house},
      {"string before the class, by reference",
       Stream()
           .Header()
           .Library(2)
           .String(7, "house")
           .Append(LevelClass())
           .Ref(7)
           .I32(2)
           .I32(61)
           .Ref(9)
           .BoolArray(9, {1, 0, 1})
           .End(),
       house},
      {"any ids, negative and large",
       Stream()
           .Header(-5)
           .Library(77)
           .Append(LevelClass(-5, 77))
           .String(INT32_MAX, "house")
           .I32(2)
           .I32(61)
           .Ref(-9)
           .BoolArray(-9, {1, 0, 1})
           .End(),
       house},
      {"several libraries, one between the members",
       Stream()
           .Header()
           .Library(2)
           .Library(3, "other")
           .Append(LevelClass(1, 3))
           .Library(4)
           .String(5, "house")
           .I32(2)
           .I32(61)
           .Ref(6)
           .Library(8)
           .BoolArray(6, {1, 0, 1})
           .End(),
       house},
      {"array inline in the member values",
       Stream()
           .Header()
           .Library(2)
           .Append(LevelClass())
           .String(3, "house")
           .I32(2)
           .I32(61)
           .BoolArray(4, {1, 0, 1})
           .End(),
       house},
      {"array as a one-dimensional binary array",
       Stream()
           .Header()
           .Library(2)
           .Append(LevelClass())
           .String(3, "house")
           .I32(2)
           .I32(61)
           .Ref(4)
           .U8(7)
           .I32(4)
           .U8(0)
           .I32(1)
           .I32(3)
           .U8(0)
           .U8(1)
           .U8s({1, 0, 1})
           .End(),
       house},
      {"array as a binary array with lower bound 0",
       Stream()
           .Header()
           .Library(2)
           .Append(LevelClass())
           .String(3, "house")
           .I32(2)
           .I32(61)
           .Ref(4)
           .U8(7)
           .I32(4)
           .U8(3)
           .I32(1)
           .I32(3)
           .I32(0)
           .U8(0)
           .U8(1)
           .U8s({1, 0, 1})
           .End(),
       house},
      {"lengths in longer 7-bit forms",
       Stream()
           .Header()
           .Library(2)
           .Append(LevelClass())
           .U8(6)
           .I32(3)
           .U8s({0x85, 0x80, 0x80, 0x80, 0x00})
           .Raw("house")
           .I32(2)
           .I32(61)
           .Ref(4)
           .BoolArray(4, {1, 0, 1})
           .End(),
       house},
      {"null scene name",
       Stream().Header().Library(2).Append(LevelClass()).U8(10).I32(2).I32(61).Ref(4).BoolArray(4, {1, 0, 1}).End(),
       nullName},
  };
  for (auto& c : cases) {
    auto r = Reader::Read(c.stream.bytes);
    ASSERT_TRUE(r) << c.name << ": " << r.error << " at " << r.offset;
    // Decoded content is compared, so ids, record order and library names play no part: every
    // layout but the null one must give the same house record.
    EXPECT_EQ(*r.record, c.expected) << c.name;
  }
}

TEST(NrbfReader, NullRunsAndSharedStringsFillSeveralMembers) {
  auto cls = [] { return Stream().U8(5).I32(1).Lps("Pair").I32(3).Lps("a").Lps("b").Lps("c").U8s({1, 1, 1}).I32(2); };
  ClassRecord nulls("Pair");
  nulls.AddNullString("a").AddNullString("b").AddNullString("c");
  ClassRecord shared("Pair");
  shared.AddString("a", "dog").AddString("b", "dog").AddString("c", "dog");
  // Three string members are filled by one run of 3 (record 13, one-byte count), by a run of 2
  // plus a single null (record 14 with a four-byte count, then 10), or by one string object and
  // two references to its id 3. The expected reference points at the locals above, which outlive
  // the array.
  struct Case {
    const char* name;
    Stream s;
    const ClassRecord& expected;
  } cases[] = {
      {"run of 256-form", Stream().Header().Library(2).Append(cls()).U8(13).U8(3).End(), nulls},
      {"run of int form then a single", Stream().Header().Library(2).Append(cls()).U8(14).I32(2).U8(10).End(), nulls},
      {"one string object, referenced twice",
       Stream().Header().Library(2).Append(cls()).String(3, "dog").Ref(3).Ref(3).End(), shared},
  };
  for (auto& c : cases) {
    auto r = Reader::Read(c.s.bytes);
    ASSERT_TRUE(r) << c.name << ": " << r.error;
    EXPECT_EQ(*r.record, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace dw::nrbf
