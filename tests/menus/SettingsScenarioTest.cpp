// The settings through the real game: chosen on the options screen's accessibility panel, kept in
// the settings file at once, and back from the first frame of the next start, whatever its scene.
// A damaged file is refused line by line with its path in the message, the rest of it applied.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Fixture.h"

namespace dw::test {
namespace {

namespace fs = std::filesystem;

// Each test launches the real binary headless on a data folder of its own and judges it by two
// things: the settings object in the probe lines, and what stands in settings.txt. Start plays one
// script and hands back the raw output together with the parsed probes, so values and messages can
// be checked from the same run. Every Start is a fresh run of the binary, so the folder is what
// carries the settings from one call to the next.
struct GameRun {
  std::vector<nlohmann::json> probes;
  std::string log;
};

GameRun Start(const fs::path& data, const std::string& scene, const std::string& script, const char* frames) {
  GameRun run;
  std::string err;
  // A bad exit code is recorded without stopping here, so the caller still gets whatever output
  // there was.
  int rc = RunBinary({"--headless", "--scene", scene, "--data-dir", data.string(), "--script",
                      std::string(DOGWEEK_TEST_SCENES) + "/scripts/" + script, "--frames", frames},
                     run.log, err);
  EXPECT_EQ(rc, 0) << err;
  std::istringstream in(run.log);
  // The prefix is six characters long, so substr(6) leaves the bare JSON. Other lines stay in the
  // log only.
  for (std::string l; std::getline(in, l);)
    if (l.rfind("PROBE ", 0) == 0) run.probes.push_back(nlohmann::json::parse(l.substr(6)));
  return run;
}

std::string Slurp(const fs::path& p) {
  // Binary mode keeps line endings as they are on disk. A file that cannot be opened reads as an
  // empty string.
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SettingsScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs side by side from sharing a folder.
    data = TestTempDir() / ("dogweek-settings-" + std::to_string(::getpid()) + "-" +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(data);
    fs::create_directories(data);
  }
  void TearDown() override { fs::remove_all(data); }
  fs::path data;
};

TEST_F(SettingsScenario, EachSettingRoundTripsThroughItsFileIntoTheNextStart) {
  const nlohmann::json chosen = {
      {"textSize", "125"}, {"reducedMotion", "on"}, {"captions", "on"}, {"vibration", "off"}, {"language", "es"}};
  GameRun first = Start(data, "optionsMenu", "settings-set.txt", "31");
  // This must stop the test, because probes[0] is read next.
  ASSERT_EQ(first.probes.size(), 1u);
  EXPECT_EQ(first.probes[0]["settings"], chosen);
  // The whole file is compared, so the header, the version line and the order of the keys all
  // count.
  EXPECT_EQ(Slurp(data / "settings.txt"),
            "# dogweek settings: one key=value a line (docs/settings.md)\nversion=1\ntextSize=125\n"
            "reducedMotion=on\ncaptions=on\nvibration=off\nlanguage=es\n");
  EXPECT_FALSE(fs::exists(data / "data_options.dat")) << "the options record is left to the back button";

  // Read back on any scene, not only through the menus.
  for (const char* scene : {"house", "mainMenu"}) {
    SCOPED_TRACE(scene);
    GameRun again = Start(data, scene, "settings-read.txt", "3");
    ASSERT_EQ(again.probes.size(), 1u);
    EXPECT_EQ(again.probes[0]["settings"], chosen);
  }
}

TEST_F(SettingsScenario, ADamagedFileKeepsTheDefaultsOfWhatItCannotSayAndNamesTheLine) {
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // game starts.
  std::ofstream(data / "settings.txt", std::ios::binary)
      << "version=1\ntextSize=150\nreducedMotion=maybe\ncolour=blue\n\x01\xff garbage\ncaptions=on\n";
  GameRun run = Start(data, "house", "settings-read.txt", "3");
  ASSERT_EQ(run.probes.size(), 1u);
  // Captions stand after the bad lines and must still be applied. Vibration and language are not
  // in the file and show their defaults.
  EXPECT_EQ(run.probes[0]["settings"], (nlohmann::json{{"textSize", "150"},
                                                       {"reducedMotion", "off"},
                                                       {"captions", "on"},
                                                       {"vibration", "on"},
                                                       {"language", "system"}}));
  const std::string path = (data / "settings.txt").string();
  for (const std::string& line : {
           "Settings: " + path + " line 3: reducedMotion 'maybe' is not off or on; kept off",
           "Settings: " + path + " line 4: unknown key 'colour'",
           "Settings: " + path + " line 5: '\\x01\xff garbage' is not key=value",
       })
    EXPECT_NE(run.log.find(line + "\n"), std::string::npos) << line << "\n" << run.log;
}

}  // namespace
}  // namespace dw::test
