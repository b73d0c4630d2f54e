// tools/savedump must refuse exactly what the game refuses, and say why; a file it shows as good
// is one the game applies.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Fixture.h"
#include "persistence/SaveDataType.h"
#include "persistence/SaveDataTypeOptions.h"
#include "persistence/SaveDataTypePlayer.h"
#include "platform/nrbf/Writer.h"

namespace dw::test {
namespace {
namespace fs = std::filesystem;

// Writes save files to a temporary folder, runs the savedump program on them as a child process,
// and compares its exit code and output with what each case expects. Level and Renamed make the
// bytes with the game's own record and writer code, so most refused cases are well-formed streams
// with one thing wrong. Both tests go through RunSaveDump, which returns the exit code, or -1 when
// the program couldn't be started or didn't exit normally.
int RunSaveDump(const std::string& file, std::string& out) {
  std::string cmd = "'" DOGWEEK_SAVEDUMP "' '" + file + "' 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  int status = ::pclose(p);
  // A death by signal isn't reported as 1, so a crash can't pass for a refusal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<uint8_t> Level(int day, int mood) {
  return nrbf::Writer::Write(SaveDataType{"house", day, mood, {true, false}}.ToRecord());
}

struct DumpCase {
  const char* name;
  // The name decides which class is expected: a level record is good as data_2.dat and refused as
  // data_player.dat, while copy.dat may hold any of the save classes.
  const char* fileName;  // as it lies in the data folder
  std::vector<uint8_t> bytes;
  int exit;
  const char* mustMention;
};
// GoogleTest finds this by argument type and prints the case's name in place of the struct's raw
// bytes.
inline void PrintTo(const DumpCase& c, std::ostream* os) { *os << c.name; }

class SaveDump : public ::testing::TestWithParam<DumpCase> {};

TEST_P(SaveDump, JudgesAsTheGameDoes) {
  const DumpCase& c = GetParam();
  fs::path dir = dw::test::TestTempDir() / ("dogweek-savedump-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path file = dir / c.fileName;
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // the program opens the file.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
  std::string out;
  EXPECT_EQ(RunSaveDump(file.string(), out), c.exit) << out;
  EXPECT_NE(out.find(c.mustMention), std::string::npos) << out;
  fs::remove_all(dir);
}

// The name is given at construction, so the members are copied in order into a new record.
nrbf::ClassRecord Renamed(nrbf::ClassRecord r, const std::string& name) {
  nrbf::ClassRecord out(name);
  for (auto& m : r.Members()) out.Add(m);
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveDump,
    ::testing::Values(
        DumpCase{"good level", "data_2.dat", Level(2, 60), 0, "class SaveDataType, 4 members"},
        DumpCase{"good options", "data_options.dat", nrbf::Writer::Write(SaveDataTypeOptions{true, false}.ToRecord()),
                 0, "musicVolumeOn"},
        DumpCase{"wrong class name", "data_2.dat",
                 nrbf::Writer::Write(Renamed(SaveDataType{"house", 1, 50, {}}.ToRecord(), "SaveDataTipe")), 1,
                 "refused: class SaveDataTipe is not SaveDataType"},
        DumpCase{"unknown class under another name", "copy.dat",
                 nrbf::Writer::Write(Renamed(SaveDataType{"house", 1, 50, {}}.ToRecord(), "Elsewhere")), 1,
                 "refused: class Elsewhere is none of the game's save records"},
        DumpCase{"day far past Saturday", "data_2.dat", Level(32770, 50), 1,
                 "refused: calendar day 32770 outside 0..5"},
        DumpCase{"mood out of range", "data_player.dat", nrbf::Writer::Write(SaveDataTypePlayer{1, 101, 0}.ToRecord()),
                 1, "refused: mood 101 outside 0..100"},
        DumpCase{
            "mistyped members", "data_options.dat",
            nrbf::Writer::Write(
                nrbf::ClassRecord("SaveDataTypeOptions").AddInt32("sfxVolumeOn", 1).AddBoolean("musicVolumeOn", true)),
            1, "refused: members missing or of the wrong type"},
        DumpCase{"level record in the player file", "data_player.dat", Level(1, 50), 1,
                 "refused: class SaveDataType is not SaveDataTypePlayer"},
        DumpCase{"not a stream", "data_1.dat", {'h', 'i'}, 1, "refused:"}),
    [](const auto& info) {
      // Test names may hold just letters, digits and underscores: "good level" becomes good_level.
      std::string n = info.param.name;
      for (auto& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(SaveDumpFiles, AFolderOrDeviceIsNamedAndNotRead) {
  fs::path dir = dw::test::TestTempDir() / ("dogweek-savedump-dir-" + std::to_string(::getpid()));
  fs::create_directories(dir / "data_1.dat");
  // /dev/zero has no end, so a tool that tried to read it whole would hang here.
  for (auto [path, why] : {std::pair<std::string, const char*>{(dir / "data_1.dat").string(), "is a folder"},
                           {"/dev/zero", "is a device"}}) {
    std::string out;
    EXPECT_EQ(RunSaveDump(path, out), 1) << out;
    EXPECT_NE(out.find(std::string("cannot be read: ") + why), std::string::npos) << out;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace dw::test
