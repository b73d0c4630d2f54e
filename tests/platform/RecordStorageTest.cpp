// Files kept as text records (the browser's storage): whole or absent, damaged records read as
// absent, and the Storage calls the save system makes routed through an installed backend.
#include <gtest/gtest.h>

#include <memory>

#include "platform/RecordStorage.h"
#include "platform/Storage.h"

namespace dw {
namespace {

// Encodes bytes as text records and decodes them again, first directly, then through Storage with
// a RecordStorage installed as its backend. A record carries its length in decimal and a checksum
// beside the base64 body, and the damage table spoils these in turn. The fixture shares one
// in-memory store with the backend, so a test can count records, refuse writes or spoil a record
// while it calls Storage as the save system does.
std::vector<uint8_t> Bytes(std::initializer_list<int> v) {
  std::vector<uint8_t> out;
  for (int b : v) out.push_back(static_cast<uint8_t>(b));
  return out;
}

TEST(RecordCodec, RoundTripsEveryLengthAndByte) {
  std::vector<uint8_t> all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
  // Base64 turns three bytes into four characters, so lengths 0 to 4 cover each remainder by
  // three. The empty one must come back as present with no bytes, not as absent.
  for (const auto& bytes :
       {std::vector<uint8_t>{}, Bytes({0}), Bytes({0xFF, 0}), Bytes({1, 2, 3}), Bytes({1, 2, 3, 4}), all}) {
    auto back = RecordStorage::Decode(RecordStorage::Encode(bytes), 1 << 20);
    ASSERT_TRUE(back) << bytes.size();
    EXPECT_EQ(*back, bytes);
  }
}

struct DamageCase {
  const char* name;
  std::string (*damage)(std::string);
};
inline void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedRecord : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedRecord, ReadsAsAbsent) {
  std::string good = RecordStorage::Encode(Bytes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // The undamaged record must decode first, or a codec that refuses everything would pass.
  ASSERT_TRUE(RecordStorage::Decode(good, 1 << 20));
  EXPECT_FALSE(RecordStorage::Decode(GetParam().damage(good), 1 << 20));
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedRecord,
    ::testing::Values(DamageCase{"Empty", [](std::string) { return std::string(); }},
                      DamageCase{"CutShort", [](std::string s) { return s.substr(0, s.size() - 4); }},
                      DamageCase{"Padded", [](std::string s) { return s + "AAAA"; }},
                      DamageCase{"OneBodyCharacterChanged",
                                 [](std::string s) {
                                   // Padded base64 for eleven bytes ends in one '=', and six from
                                   // the end lies clear of it. The new character is valid too, so
                                   // the text still decodes to eleven bytes and the checksum has
                                   // to tell. The test for 'B' makes sure the character really
                                   // changes.
                                   s[s.size() - 6] = s[s.size() - 6] == 'B' ? 'C' : 'B';
                                   return s;
                                 }},
                      DamageCase{"NotBase64",
                                 [](std::string s) {
                                   s[s.size() - 6] = '*';
                                   return s;
                                 }},
                      DamageCase{"ForeignText", [](std::string) { return std::string("{\"day\":3}"); }},
                      DamageCase{"LengthLies",
                                 [](std::string s) {
                                   // The body still holds eleven bytes, one fewer than the record
                                   // now claims.
                                   auto at = s.find(" 11 ");
                                   return s.replace(at, 4, " 12 ");
                                 }},
                      DamageCase{"HugeLength",
                                 [](std::string s) {
                                   // More than 64 bits can hold, so the number must be refused,
                                   // not cut down to fit.
                                   auto at = s.find(" 11 ");
                                   return s.replace(at, 4, " 99999999999999999999999 ");
                                 }},
                      DamageCase{"NoChecksum",
                                 [](std::string s) {
                                   auto at = s.find(" 11 ");
                                   return s.substr(0, at + 4);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

class RecordStorageTest : public ::testing::Test {
 protected:
  void SetUp() override { Storage::SetBackend(std::make_unique<RecordStorage>(store)); }
  // Left installed, the backend would go on answering Storage calls of later tests in the same
  // process.
  void TearDown() override { Storage::SetBackend(nullptr); }
  std::shared_ptr<MemoryTextStore> store = std::make_shared<MemoryTextStore>();
};

TEST_F(RecordStorageTest, TheSaveSystemsCallsGoToTheStore) {
  const std::string p = "/dogweek/data_1.dat";
  EXPECT_FALSE(Storage::Exists(p));
  EXPECT_EQ(Storage::Length(p), -1);
  EXPECT_FALSE(Storage::Read(p));
  EXPECT_FALSE(Storage::Delete(p));

  ASSERT_TRUE(Storage::WriteReplacing(p, Bytes({7, 8, 9})));
  EXPECT_TRUE(Storage::Exists(p));
  EXPECT_EQ(Storage::Length(p), 3);
  EXPECT_EQ(*Storage::Read(p), Bytes({7, 8, 9}));
  EXPECT_FALSE(Storage::Read(p, 2)) << "a record above the cap is refused like a long file";
  EXPECT_EQ(Storage::ReadFile(p, 2).status, FileReadStatus::TooLarge) << "and the save reader hears why";
  EXPECT_EQ(Storage::ReadFile(p).bytes, Bytes({7, 8, 9})) << "the save reader reads the store, not the disk";
  EXPECT_EQ(Storage::ReadFile("/dogweek/data_2.dat").status, FileReadStatus::Missing);
  EXPECT_EQ(store->Values().size(), 1u) << "one record per file, no temporary left behind";

  store->refuseWrites = true;  // a full store keeps the old record
  EXPECT_FALSE(Storage::WriteReplacing(p, Bytes({1})));
  EXPECT_EQ(*Storage::Read(p), Bytes({7, 8, 9}));

  store->Values()[p] += "A";  // damaged behind our back: absent everywhere, never half-read
  EXPECT_FALSE(Storage::Exists(p));
  EXPECT_EQ(Storage::Length(p), -1);
  EXPECT_FALSE(Storage::Read(p));
  EXPECT_EQ(Storage::ReadFile(p).status, FileReadStatus::Missing);

  // Delete works on a damaged record although Exists denies it, and while the store refuses
  // writes, so spoilt text can be cleared away.
  EXPECT_TRUE(Storage::Delete(p));
  EXPECT_TRUE(store->Values().empty());
}

}  // namespace

// Read with no cap (how the save reader tells a record over its cap from a damaged one), a length
// past the number type's range must not wrap round: 555 and 67 zeros wrapped to 0, an empty record.
TEST(RecordCodec, ALengthPastTheNumbersRangeIsDamageEvenWithNoCap) {
  auto store = std::make_shared<MemoryTextStore>();
  std::string text = RecordStorage::Encode({});
  const auto at = text.find(" 0 ");
  ASSERT_NE(at, std::string::npos) << text;
  // 555 times ten to the 67th is a multiple of 2 to the 64th, so adding up the digits in 64 bits
  // ends at 0. That is the true length of the empty body, so a wrapped length would pass for a
  // whole record.
  text.replace(at, 3, " 555" + std::string(67, '0') + " ");
  store->Values()["k"] = text;
  RecordStorage storage(store);
  EXPECT_FALSE(storage.Exists("k"));
  EXPECT_FALSE(static_cast<bool>(storage.ReadFile("k", 1 << 20)));
  EXPECT_EQ(storage.Length("k"), -1);
}

}  // namespace dw
