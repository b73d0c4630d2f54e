// Hostile and damaged streams: each must be rejected, for its own reason, without a crash.
#include <gtest/gtest.h>

#include "Stream.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

namespace dw::nrbf {
namespace {
using test::Stream;

// A class record header with the given member names, binary types and primitive infos.
Stream Cls(const std::string& name, std::vector<std::string> members, std::vector<uint8_t> types,
           std::vector<uint8_t> infos, int32_t id = 1, int32_t library = 2) {
  // Lays out record 5 in format order: id, name, member count, all names, all types, all infos,
  // library id. Only the count is derived, from members; nothing checks that types or infos fit
  // it, so a case can pass an unsupported set. Types 3 and 4 carry a class name as well, which
  // cannot be expressed here, so those cases are written out by hand.
  Stream s;
  s.U8(5).I32(id).Lps(name).I32(static_cast<int32_t>(members.size()));
  for (auto& m : members) s.Lps(m);
  for (auto t : types) s.U8(t);
  // Infos form a separate run, one for each primitive (0) or primitive array (7): types {1, 0, 0,
  // 7} go with {8, 8, 1}, since the string has none.
  for (auto i : infos) s.U8(i);
  return s.I32(library);
}
// The defaults agree with root id 1 and with Start(), which declares library 2; a case that wants
// a second class or an unknown library overrides them.
Stream LevelCls(int32_t id = 1, int32_t library = 2) {
  return Cls("SaveDataType", {"sceneName", "calenderDayNum", "emotionLevel", "objIsActiveList"}, {1, 0, 0, 7},
             {8, 8, 1}, id, library);
}
Stream Start() { return Stream().Header().Library(2); }
// A complete, valid stream. It is the base for damage from outside, such as a byte before the
// header or after the message end, and it is the one hand-built file in the prefix test.
Stream Level() {
  return Start().Append(LevelCls()).String(3, "house").I32(2).I32(61).Ref(4).BoolArray(4, {1, 0, 1}).End();
}

// A reason is as long as it takes to tell the checks apart: "root" is enough for a bad root, while
// "does not fit member sceneName" also pins down which member was refused.
struct RejectCase {
  const char* name;
  Stream stream;
  const char* reason;  // part of the reader's message
};

// The message tells which check fired, so a stream must not break another rule before the one it
// is meant for. Many streams stop right at the defect, with no message end: if the intended check
// were skipped, the reader would go on and report something else, such as truncation, and the case
// would fail.
TEST(NrbfReader, RejectsHostileStreamsForTheRightReason) {
  // Builder calls change the stream they are called on, so each case that starts from members
  // copies it with Stream(members) first; without the copy, one case's bytes would end up in the
  // next.
  auto members = Start().Append(LevelCls());  // ready for the member values
  // Several numbers single out one check. A count of 1025 comes with 4000 bytes, enough for that
  // many names, so only the cap can refuse it; a count of 10 has three bytes left. Length bytes FF
  // FF FF FF 07 make 2^31-1, a legal length with too little data behind it, while a last byte of
  // 08 passes that limit. An Int64 array of 0x20000000 items needs 2^32 bytes, which would wrap to
  // 0 in 32-bit arithmetic and seem to fit. Record types are reported in decimal: 0x63 is 99.
  const RejectCase cases[] = {
      {"empty", Stream(), "truncated header"},
      {"not a header", Stream().U8(1).Append(Level()), "not a serialization header"},
      {"other version", Stream().U8(0).I32(1).I32(-1).I32(2).I32(0).Library(2).Append(LevelCls()), "version"},
      {"no message end", Stream(members).String(3, "house").I32(2).I32(61).Ref(4).BoolArray(4, {1, 0, 1}),
       "truncated record type"},
      {"bytes after the message end", Stream(Level()).U8(0), "after the message end"},
      {"root id names no class",
       Stream().Header(9).Library(2).Append(LevelCls()).String(3, "h").I32(2).I32(61).Ref(4).BoolArray(4, {}).End(),
       "root"},
      {"no class at all", Start().End(), "root"},
      {"root is a string", Stream().Header(3).Library(2).String(3, "house").End(), "root"},
      {"second class record",
       Stream(members).String(3, "h").I32(2).I32(61).Ref(4).BoolArray(4, {}).Append(LevelCls(5)).End(),
       "more than one class"},
      {"unknown record type", Start().U8(0x63), "unsupported record type 99"},
      {"class with id", Start().U8(1).I32(5).I32(1), "unsupported record type 1"},
      {"class with members, no types", Start().U8(3).I32(1).Lps("SaveDataType").I32(0).I32(2),
       "unsupported record type 3"},
      {"system class", Start().U8(4).I32(1).Lps("System.Int32").I32(0), "unsupported record type 4"},
      {"typed primitive at top level", Start().U8(8).U8(8).I32(1), "unsupported record type 8"},
      {"array of objects", Start().U8(16).I32(4).I32(0), "unsupported record type 16"},
      {"array of strings", Start().U8(17).I32(4).I32(0), "unsupported record type 17"},
      {"message end among the members", Stream(members).U8(11), "unexpected record type 11"},
      {"class among the members", Stream(members).Append(LevelCls(7)), "unexpected record type 5"},
      {"typed primitive for the string", Stream(members).U8(8).U8(18).Lps("x"), "unexpected record type 8"},
      {"duplicate object id", Stream(members).String(1, "house").I32(2).I32(61).Ref(4).BoolArray(4, {}).End(),
       "duplicate object id 1"},
      {"duplicate array id", Stream(members).String(3, "house").I32(2).I32(61).Ref(4).BoolArray(3, {}).End(),
       "duplicate object id 3"},
      {"duplicate library id", Start().Library(2).Append(Level()), "duplicate library id 2"},
      {"library id 0", Stream().Header().Library(0), "library id 0"},
      {"object id 0", Start().String(0, "x"), "string id 0"},
      {"reference id 0", Stream(members).String(3, "h").I32(2).I32(61).Ref(0), "reference id 0"},
      {"class of an unknown library", Start().Append(LevelCls(1, 3)), "unknown library 3"},
      {"library after the class that uses it", Stream().Header().Append(LevelCls()).Library(2), "unknown library 2"},
      {"dangling reference", Stream(members).String(3, "house").I32(2).I32(61).Ref(4).BoolArray(5, {1}).End(),
       "missing object 4"},
      {"string where the array belongs", Stream(members).String(3, "house").I32(2).I32(61).Ref(3).End(),
       "does not fit member objIsActiveList"},
      {"array where the string belongs", Stream(members).Ref(4).I32(2).I32(61).Ref(4).BoolArray(4, {1}).End(),
       "does not fit member sceneName"},
      {"Int32 array for a Boolean array",
       Stream(members).String(3, "house").I32(2).I32(61).Ref(4).U8(15).I32(4).I32(1).U8(8).I32(7).End(),
       "does not fit member objIsActiveList"},
      {"reference to the root itself", Stream(members).Ref(1).I32(2).I32(61).Ref(4).BoolArray(4, {}).End(),
       "does not fit member sceneName"},
      {"inline string for the array", Stream(members).String(3, "h").I32(2).I32(61).String(4, "x"),
       "string object for member objIsActiveList"},
      {"inline array for the string", Stream(members).BoolArray(3, {1}), "array for member sceneName"},
      {"null run over a primitive", Start().Append(Cls("P", {"s", "i"}, {1, 0}, {8})).U8(13).U8(2),
       "null for primitive member i"},
      {"null run of zero", Stream(members).U8(13).U8(0), "bad null count"},
      {"null run past the members", Stream(members).U8(14).I32(5), "bad null count"},
      {"negative null run", Stream(members).U8(14).I32(-1), "bad null count"},
      {"member of type object", Start().Append(Cls("C", {"o"}, {2}, {})), "unsupported type 2 of member o"},
      {"member of a system class", Start().U8(5).I32(1).Lps("C").I32(1).Lps("o").U8(3).Lps("System.Guid").I32(2),
       "unsupported type 3 of member o"},
      {"member of a class", Start().U8(5).I32(1).Lps("C").I32(1).Lps("o").U8(4).Lps("Bone").I32(2).I32(2),
       "unsupported type 4 of member o"},
      {"member an object array", Start().Append(Cls("C", {"o"}, {5}, {})), "unsupported type 5"},
      {"member a string array", Start().Append(Cls("C", {"o"}, {6}, {})), "unsupported type 6"},
      {"member type out of range", Start().Append(Cls("C", {"o"}, {8}, {})), "unsupported type 8"},
      {"char member", Start().Append(Cls("C", {"c"}, {0}, {3})), "unsupported primitive type 3"},
      {"decimal member", Start().Append(Cls("C", {"c"}, {0}, {5})), "unsupported primitive type 5"},
      {"primitive of kind string", Start().Append(Cls("C", {"c"}, {0}, {18})), "unsupported primitive type 18"},
      {"primitive kind 0", Start().Append(Cls("C", {"c"}, {7}, {0})), "unsupported primitive type 0"},
      {"array of chars", Stream(members).String(3, "h").I32(2).I32(61).Ref(4).U8(15).I32(4).I32(1).U8(3),
       "unsupported primitive type 3"},
      {"huge member count", Start().U8(5).I32(1).Lps("C").I32(INT32_MAX), "bad member count"},
      {"negative member count", Start().U8(5).I32(1).Lps("C").I32(-1), "bad member count"},
      {"member count above the cap", Start().U8(5).I32(1).Lps("C").I32(1025).Raw(std::string(4000, 'a')),
       "bad member count"},
      {"member count beyond the bytes", Start().U8(5).I32(1).Lps("C").I32(10).Lps("a").U8(0), "bad member count"},
      {"duplicate member names", Start().Append(Cls("C", {"a", "a"}, {0, 0}, {8, 8})), "duplicate member name a"},
      {"huge string length", Stream(members).U8(6).I32(3).U8s({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).Raw("house"),
       "truncated string value"},
      {"7-bit length of six bytes", Stream(members).U8(6).I32(3).U8s({0x80, 0x80, 0x80, 0x80, 0x80, 0x00}),
       "bad length of string value"},
      {"7-bit length above 2^31-1", Stream(members).U8(6).I32(3).U8s({0xFF, 0xFF, 0xFF, 0xFF, 0x08}),
       "bad length of string value"},
      {"7-bit length cut off", Stream(members).U8(6).I32(3).U8s({0x80, 0x80}), "truncated string value"},
      {"huge array length",
       Stream(members).String(3, "h").I32(2).I32(61).Ref(4).U8(15).I32(4).I32(INT32_MAX).U8(1).U8s({1, 1}),
       "truncated array"},
      {"huge Int64 array length",
       Start().Append(Cls("C", {"a"}, {7}, {9})).Ref(4).U8(15).I32(4).I32(0x20000000).U8(9).I32(0), "truncated array"},
      {"negative array length", Stream(members).String(3, "h").I32(2).I32(61).Ref(4).U8(15).I32(4).I32(-1).U8(1),
       "negative length of array"},
      {"binary array of rank 2", Stream(members).String(3, "h").I32(2).I32(61).Ref(4).U8(7).I32(4).U8(2).I32(2),
       "unsupported array shape 2"},
      {"single binary array of rank 2", Stream(members).String(3, "h").I32(2).I32(61).Ref(4).U8(7).I32(4).U8(0).I32(2),
       "array rank other than 1"},
      {"jagged binary array", Stream(members).String(3, "h").I32(2).I32(61).Ref(4).U8(7).I32(4).U8(1).I32(1),
       "unsupported array shape 1"},
      {"binary array with lower bound 5",
       Stream(members).String(3, "h").I32(2).I32(61).Ref(4).U8(7).I32(4).U8(3).I32(1).I32(1).I32(5), "lower bound"},
      {"binary array of strings",
       Stream(members).String(3, "h").I32(2).I32(61).Ref(4).U8(7).I32(4).U8(0).I32(1).I32(1).U8(1),
       "non-primitive items"},
      {"invalid UTF-8 in the class name", Start().U8(5).I32(1).Lps("Save\xFF"), "invalid UTF-8 in class name"},
      {"overlong UTF-8 in a member name", Start().U8(5).I32(1).Lps("C").I32(1).Lps("\xC0\xAF"),
       "invalid UTF-8 in member name"},
      {"surrogate in a string", Stream(members).String(3, "\xED\xA0\x80"), "invalid UTF-8 in string value"},
      {"cut UTF-8 sequence", Stream(members).String(3, "ab\xE2\x82"), "invalid UTF-8 in string value"},
      {"code point above U+10FFFF", Stream(members).String(3, "\xF4\x90\x80\x80"), "invalid UTF-8 in string value"},
      {"invalid UTF-8 in a library name", Stream().Header().Library(2, "lib\x80"), "invalid UTF-8 in library name"},
      {"boolean array byte 2", Stream(members).String(3, "h").I32(2).I32(61).Ref(4).BoolArray(4, {1, 2}).End(),
       "boolean byte other than 0 or 1"},
      {"boolean member byte 2", Start().Append(Cls("O", {"a"}, {0}, {1})).U8(2).End(),
       "boolean byte other than 0 or 1"},
  };
  for (auto& c : cases) {
    auto r = Reader::Read(c.stream.bytes);
    EXPECT_FALSE(r) << c.name;
    // Rejection alone is not enough: a stream refused by a check other than the one it was built
    // for fails here, and the actual message is printed.
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.name << ": got \"" << r.error << "\"";
    // The offset may equal the size, as when the data runs out at the very end; for the empty
    // stream it has to be 0.
    EXPECT_LE(r.offset, c.stream.bytes.size()) << c.name;
  }
}

TEST(NrbfReader, EveryPrefixOfAValidFileIsRejected) {
  ClassRecord player("SaveDataTypePlayer");
  player.AddInt32("calenderDayNum", 1).AddInt32("emotionLevel", 50).AddInt32("playerProgress", 3);
  ClassRecord options("SaveDataTypeOptions");
  options.AddBoolean("sfxVolumeOn", true).AddBoolean("musicVolumeOn", false);
  // The first file is built by hand and has a string and an array object; the other two come from
  // the Writer and have neither, so the message end follows right after their last value.
  const std::vector<uint8_t> files[] = {Level().bytes, Writer::Write(player), Writer::Write(options)};
  for (auto& file : files) {
    // The whole file must be readable first, or the rejections below would prove nothing about the
    // cut.
    ASSERT_TRUE(Reader::Read(file));
    // The loop runs from 0, the empty input, to size - 1, where only the message end byte is
    // missing; the full length is left out because it is valid.
    for (size_t n = 0; n < file.size(); ++n) {
      // The span covers n bytes of the full buffer without copying. The rest of the valid file
      // lies right behind it, so a reader that ran past the span could succeed, and the next line
      // would catch that.
      auto r = Reader::Read(std::span(file.data(), n));
      EXPECT_FALSE(r) << "prefix of " << n << " of " << file.size() << " bytes";
      // The reason changes with the place of the cut, so only a non-empty message is asked for.
      EXPECT_FALSE(r.error.empty()) << n;
    }
  }
}

}  // namespace
}  // namespace dw::nrbf
