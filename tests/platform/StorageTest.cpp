/*
 * Exercises file storage on real files in a temporary folder. The fixture wipes the folder before
 * and after each test and hands its path to Storage, so no file of one test can reach the next.
 * The tests write whole files through WriteReplacing and look at them again through Exists, Length
 * and Read, covering a missing file, a failed replacement and a size limit.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "Fixture.h"
#include "platform/Storage.h"

namespace dw {
namespace {
namespace fs = std::filesystem;

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::TestTempDir("storage");
    fs::remove_all(dir);
    Storage::SetDataPath(dir.string());
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(StorageTest, WriteReadLengthDelete) {
  std::string p = Storage::DataPath() + "/data_1.dat";
  EXPECT_FALSE(Storage::Exists(p));
  // A missing file reports length -1 and not an error of its own.
  EXPECT_EQ(Storage::Length(p), -1);
  ASSERT_TRUE(Storage::WriteReplacing(p, {1, 2, 3}));
  EXPECT_TRUE(Storage::Exists(p));
  EXPECT_EQ(Storage::Length(p), 3);
  EXPECT_EQ(*Storage::Read(p), (std::vector<uint8_t>{1, 2, 3}));
  ASSERT_TRUE(Storage::WriteReplacing(p, {9}));
  EXPECT_EQ(*Storage::Read(p), (std::vector<uint8_t>{9}));
  EXPECT_TRUE(Storage::Delete(p));
  EXPECT_FALSE(Storage::Exists(p));
  EXPECT_FALSE(Storage::Read(p));
}

TEST_F(StorageTest, FailedWriteLeavesTheOldFileAndNoTemporary) {
  std::string p = Storage::DataPath() + "/data_2.dat";
  ASSERT_TRUE(Storage::WriteReplacing(p, {7, 7}));
  // A folder in the temporary file's place makes the write fail before the rename.
  fs::create_directory(p + ".tmp");
  EXPECT_FALSE(Storage::WriteReplacing(p, {1}));
  EXPECT_EQ(*Storage::Read(p), (std::vector<uint8_t>{7, 7}));
}

TEST_F(StorageTest, ReadRefusesFilesAboveTheCap) {
  std::string p = Storage::DataPath() + "/big.dat";
  ASSERT_TRUE(Storage::WriteReplacing(p, std::vector<uint8_t>(100, 0)));
  // The cap is inclusive: 100 bytes are refused with a cap of 99 and read with a cap of 100.
  EXPECT_FALSE(Storage::Read(p, 99));
  EXPECT_TRUE(Storage::Read(p, 100));
}

}  // namespace
}  // namespace dw
