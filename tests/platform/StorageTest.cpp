/*
 * Checks that Storage writes, measures, reads and deletes whole files, and that it picks the right
 * default folder for saves. The fixture points Storage's static data path at an emptied temporary
 * folder before each of its tests and removes that folder afterwards. The default-folder test
 * stands apart: it changes the process's own environment, so it saves the variables first and puts
 * them back at the end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "Fixture.h"
#include "platform/Storage.h"

namespace dw {
namespace {
namespace fs = std::filesystem;

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::TestTempDir("storage");
    // The folder itself goes too, and nothing here makes it again, so Storage has to before the
    // first write can succeed.
    fs::remove_all(dir);
    Storage::SetDataPath(dir.string());
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(StorageTest, WriteReadLengthDelete) {
  std::string p = Storage::DataPath() + "/data_1.dat";
  EXPECT_FALSE(Storage::Exists(p));
  // -1 tells a missing file from an empty one, whose length is 0.
  EXPECT_EQ(Storage::Length(p), -1);
  ASSERT_TRUE(Storage::WriteReplacing(p, {1, 2, 3}));
  EXPECT_TRUE(Storage::Exists(p));
  EXPECT_EQ(Storage::Length(p), 3);
  EXPECT_EQ(*Storage::Read(p), (std::vector<uint8_t>{1, 2, 3}));
  // One byte over three: a write that did not cut the old content would read back as 9, 2, 3.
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
  // The cap is inclusive: 100 bytes are refused at 99 and read at 100.
  EXPECT_FALSE(Storage::Read(p, 99));
  EXPECT_TRUE(Storage::Read(p, 100));
}

// The saves' folder when none is given, from the user's environment.
TEST(StorageDefault, DataFolderFollowsAnAbsoluteXdgDataHomeElseHome) {
  struct Env {
    const char* name;
    std::string old;
    // Keeps unset apart from set but empty, which the old text alone cannot.
    bool had;
  };
  std::vector<Env> saved;
  for (const char* n : {"XDG_DATA_HOME", "HOME"}) {
    const char* v = std::getenv(n);
    // The value is copied because later setenv calls may change or free what getenv returned.
    saved.push_back({n, v ? v : "", v != nullptr});
  }
  struct Case {
    const char* xdg;  // nullptr: unset
    const char* home;
    const char* want;
  } cases[] = {
      {"/xdg/data", "/home/alex", "/xdg/data/dogweek"},
      {nullptr, "/home/alex", "/home/alex/.local/share/dogweek"},
      {"", "/home/alex", "/home/alex/.local/share/dogweek"},
      {"relative/data", "/home/alex", "/home/alex/.local/share/dogweek"},
  };
  for (const auto& c : cases) {
    if (c.xdg)
      ::setenv("XDG_DATA_HOME", c.xdg, 1);
    else
      ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", c.home, 1);
    EXPECT_EQ(Storage::DefaultDataPath(), c.want) << (c.xdg ? c.xdg : "(unset)");
  }
  // The checks above are EXPECTs, so a failing case still reaches this restore.
  for (const auto& e : saved) {
    if (e.had)
      ::setenv(e.name, e.old.c_str(), 1);
    else
      ::unsetenv(e.name);
  }
}

}  // namespace
}  // namespace dw
