// The dogweek binary in headless mode: probe lines, lifecycle through a real scene, and the
// exit status and message for bad arguments and bad scripts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Fixture.h"
#include "platform/session/CommandLine.h"

namespace dw::test {
namespace {

// Runs the game binary through RunBinary and judges it by its exit status, its two output streams
// and the files it leaves. Standard output is split into lines, and the PROBE prefix sorts them:
// Probes parses the lines that carry it, while the lifecycle test keeps the others as a log. Bad
// arguments and scripts are added to a run that is otherwise valid and must end with status 2. A
// failed snapshot ends with 1, while a data folder that takes no files still ends with 0.
std::vector<std::string> LinesOf(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

std::vector<nlohmann::json> Probes(const std::string& out) {
  std::vector<nlohmann::json> probes;
  // rfind with position 0 can match at the very start alone, which makes it a prefix test. The
  // prefix is six characters long, so substr(6) is the bare JSON; text that does not parse throws
  // and fails the test.
  for (auto& l : LinesOf(out))
    if (l.rfind("PROBE ", 0) == 0) probes.push_back(nlohmann::json::parse(l.substr(6)));
  return probes;
}

const std::string kLifecycle = std::string(DOGWEEK_TEST_SCENES) + "/lifecycle.json";

TEST(Runner, ProbeLinesAreJsonWithEveryKey) {
  std::string out, err;
  ASSERT_EQ(RunBinary({"--headless", "--scene", kLifecycle, "--frames", "10", "--probe-every", "5"}, out, err), 0)
      << err;
  auto probes = Probes(out);
  // An assertion rather than an expectation, because the lines below index both probes. Ten frames
  // with a probe every five give frames 5 and 10.
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(probes[0]["frame"], 5);
  EXPECT_EQ(probes[1]["frame"], 10);
  // Presence is what counts here: a key may hold any value, but it may not be left out.
  for (const char* key : {"frame", "scene", "buildIndex", "timeScale", "hour", "minute", "day", "mood", "hud", "dog",
                          "iris", "grant", "music", "ambient", "paused", "help"})
    EXPECT_TRUE(probes[0].contains(key)) << key;
  EXPECT_EQ(probes[0]["scene"], "lifecycle");
  EXPECT_EQ(probes[1]["scene"], "lifecycle_next") << "the load requested at frame 8 replaced the scene";
}

TEST(Runner, LifecycleAndPresenceThroughATestScene) {
  std::string out, err;
  // Nine frames, one more than the load at frame 8 needs, so that the new scene's first updates
  // also reach the log.
  ASSERT_EQ(RunBinary({"--headless", "--scene", kLifecycle, "--frames", "9"}, out, err), 0) << err;
  std::vector<std::string> log;
  for (auto& l : LinesOf(out))
    if (l.rfind("PROBE ", 0) != 0) log.push_back(l);
  // The list is compared whole, so an extra line fails as surely as a missing one. Each phase
  // passes over all objects before the next begins: both are Created before either is Enabled. An
  // object's update lines stand here once although it lives through several frames.
  std::vector<std::string> expected = {
      "director Created", "doomed Created", "director Enabled", "doomed Enabled", "director SceneLoaded",
      "doomed SceneLoaded",
      // frame 1
      "director Started", "doomed Started", "director FrameUpdate", "director watch present True", "doomed FrameUpdate",
      "director LateFrameUpdate", "doomed LateFrameUpdate",
      // frame 3: removal at the end of the frame
      "director removes target", "doomed Disabled", "doomed Removed",
      // frame 4: the watcher sees it gone
      "director watch present False",
      // frame 5: the sleeper wakes and is started before its first update (frame 6)
      "sleeper Created", "sleeper Enabled", "director switches target on", "sleeper Started", "sleeper FrameUpdate",
      "sleeper LateFrameUpdate",
      // frame 8: the requested load replaces the scene at the frame's end
      "director requests load", "director Disabled", "director Removed", "sleeper Disabled", "sleeper Removed",
      "newcomer Created", "newcomer Enabled", "newcomer SceneLoaded",
      // frame 9
      "newcomer Started", "newcomer FrameUpdate", "newcomer LateFrameUpdate"};
  EXPECT_EQ(log, expected);
}

// One faulty run: args go after the valid arguments, script, if there is one, becomes the text of
// a file, and mustMention is a piece of the expected error output.
struct BadRun {
  const char* name;
  std::vector<std::string> args;
  const char* script;  // nullptr: none
  const char* mustMention;
};

// Lets gtest show the case name instead of the struct's bytes.
inline void PrintTo(const BadRun& c, std::ostream* os) { *os << c.name; }

class BadRuns : public ::testing::TestWithParam<BadRun> {};

namespace fs = std::filesystem;

// "@folder", "@pipe" and "@file" in a case's arguments stand for a fresh thing of that kind.
std::string Standin(const std::string& arg) {
  // The empty check comes first, so arg[0] is read from a string that has a character.
  if (arg.empty() || arg[0] != '@') return arg;
  static int n = 0;
  std::string p = WriteTempFile("standin" + std::to_string(++n) + ".json", "{}");
  if (arg == "@file") return p;
  // WriteTempFile was needed for its path; the file itself must go before a folder or pipe can be
  // made under that name.
  fs::remove(p);
  if (arg == "@folder") fs::create_directory(p);
  // Nothing opens the other end of this pipe, so a runner that opened it for reading before
  // checking its kind would hang instead of failing.
  if (arg == "@pipe") ::mkfifo(p.c_str(), 0600);
  return p;
}

TEST_P(BadRuns, ExitTwoWithAMessage) {
  const BadRun& c = GetParam();
  // The case's arguments follow these, so some flags appear twice, as in "--frames 3 --frames
  // many". The runner has to examine the later one too, not stop at the first good value.
  std::vector<std::string> args = {"--headless", "--scene", kLifecycle, "--frames", "3"};
  for (auto& a : c.args) args.push_back(Standin(a));
  // The file name matters: expected messages begin with "bad.script:1:" and the like. They are
  // matched as substrings, so a folder in front of the name does no harm.
  if (c.script) args.insert(args.end(), {"--script", WriteTempFile("bad.script", c.script)});
  std::string out, err;
  EXPECT_EQ(RunBinary(args, out, err), 2) << c.name;
  EXPECT_NE(err.find(c.mustMention), std::string::npos) << c.name << ": " << err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadRuns,
    ::testing::Values(
        BadRun{"unknown argument", {"--fast"}, nullptr, "unknown argument '--fast'"},
        BadRun{"bad frame count", {"--frames", "many"}, nullptr, "--frames"},
        BadRun{"bad screen", {"--screen", "wide"}, nullptr, "--screen"},
        BadRun{"unknown command", {}, "1 jump 3 4\n", "bad.script:1: unknown command 'jump'"},
        BadRun{"bad number", {}, "2 tap 10 abc\n", "bad.script:1: bad number"},
        BadRun{"frame out of order", {}, "5 up\n# fine\n3 up\n", "bad.script:3: frame 3 comes after frame 5"},
        BadRun{"missing scene", {"--scene", "nowhere"}, nullptr, "nowhere"},
        BadRun{"missing scene file",
               {"--scene", "/nowhere/room.json"},
               nullptr,
               "dogweek: scene file '/nowhere/room.json' does not exist\n"},
        BadRun{"snapshot folder that cannot be made",
               {"--snapshot-dir", "/dev/null/pictures"},
               nullptr,
               "cannot create the snapshot folder '/dev/null/pictures'"},
        BadRun{"infinite tap", {}, "1 tap inf inf\n", "bad.script:1: bad number in 'tap inf inf'"},
        BadRun{"script that is a folder", {"--script", "@folder"}, nullptr, "is a folder, not a file"},
        BadRun{"script that is a pipe", {"--script", "@pipe"}, nullptr, "is a pipe, not a file"},
        BadRun{"script that is a device", {"--script", "/dev/zero"}, nullptr, "is a device, not a file"},
        BadRun{"scene that is a folder", {"--scene", "@folder"}, nullptr, "is a folder, not a file"},
        BadRun{"frame too short for a float",
               {"--dt", "5e-324"},
               nullptr,
               "--dt needs seconds from 0.0001 to 10, not '5e-324'"},
        BadRun{"data folder that is a file", {"--data-dir", "@file"}, nullptr, "is a file, not a folder"},
        // An empty name would mean the default: the first scene, or the player's own saves.
        BadRun{"empty scene", {"--scene", ""}, nullptr, "dogweek: --scene needs a value, not an empty text\n"},
        BadRun{
            "empty data folder", {"--data-dir", ""}, nullptr, "dogweek: --data-dir needs a value, not an empty text"},
        BadRun{"empty picture", {"--snapshot", ""}, nullptr, "dogweek: --snapshot needs a value, not an empty text"},
        // Control bytes from the command line reach the terminal written out.
        BadRun{"escape bytes in a scene name", {"--scene", "no\x1b[2Jwhere"}, nullptr, "no\\x1b[2Jwhere"},
        BadRun{"line break in an argument", {"--fast\nrm"}, nullptr, "unknown argument '--fast\\x0arm'\nusage:"}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (auto& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// --snapshot FILE.png, which the desktop takes, draws the frame the headless run ends on too.
TEST(Runner, AHeadlessRunWritesTheSnapshotOfItsLastFrame) {
  namespace fs = std::filesystem;
  fs::path dir = TestTempDir("runner-last");
  fs::create_directories(dir / "taken.png");
  std::string out, err;
  const std::string picture = (dir / "last.png").string();
  EXPECT_EQ(RunBinary({"--headless", "--scene", kLifecycle, "--frames", "3", "--snapshot", picture}, out, err), 0)
      << err;
  ASSERT_TRUE(fs::is_regular_file(picture));
  std::ifstream png(picture, std::ios::binary);
  char magic[8] = {};
  png.read(magic, 8);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");

  const std::string taken = (dir / "taken.png").string();
  EXPECT_EQ(RunBinary({"--headless", "--scene", kLifecycle, "--frames", "3", "--snapshot", taken}, out, err), 1);
  EXPECT_EQ(err, "dogweek: snapshot '" + taken + "' could not be written\n");
}

TEST(Runner, HelpDescribesEveryOptionOfTheUsageOnStdoutAndSucceeds) {
  std::string out, err;
  EXPECT_EQ(RunBinary({"--help"}, out, err), 0);
  EXPECT_EQ(err, "");
  // The man page is made from this text: its synopsis is the usage, and an option missing from
  // its list is missing there too.
  std::string usage = Usage();
  EXPECT_EQ(out.rfind("Usage: dogweek [--headless] [--scene NAME]", 0), 0u) << out;
  EXPECT_LT(out.find("[--dt SECONDS] [--seed N]"), out.find('\n')) << "the synopsis is one line";
  for (size_t at = usage.find("[--"); at != std::string::npos; at = usage.find("[--", at + 1)) {
    std::string option = usage.substr(at + 1, usage.find_first_of(" ]", at) - at - 1);
    EXPECT_NE(out.find("\n  " + option + " "), std::string::npos) << option << " is not described";
  }
}

TEST(Runner, VersionPrintsTheNameAndVersionAndSucceeds) {
  std::string out, err;
  EXPECT_EQ(RunBinary({"--version"}, out, err), 0);
  EXPECT_EQ(err, "");
  EXPECT_EQ(out.rfind("dogweek ", 0), 0u) << out;
  EXPECT_EQ(out, Version() + "\n");
}

// Where the binary looks for its assets, laid out as an unpacked package and as a checkout.
TEST(Runner, AssetsAreFoundBesideAnInstalledBinaryOrAboveABuildFolder) {
  namespace fs = std::filesystem;
  fs::path root = dw::test::TestTempDir() / ("dogweek-assets-" + std::to_string(::getpid()));
  fs::remove_all(root);
  auto scenes = [&](const fs::path& assets) {
    fs::create_directories(assets / "scenes");
    std::ofstream(assets / "scenes" / "build.json") << "{\"scenes\": []}";
  };
  scenes(root / "pkg/usr/share/games/dogweek");
  scenes(root / "checkout/assets");
  fs::create_directories(root / "checkout/build/release");
  // Only a folder named like the assets, without a build list: not taken.
  fs::create_directories(root / "bare/assets/scenes");
  fs::create_directories(root / "bare/usr/share/games/dogweek");
  struct Case {
    const char* exe;
    const char* found;
  } cases[] = {
      {"pkg/usr/games/dogweek", "pkg/usr/share/games/dogweek"},
      {"checkout/build/release/dogweek", "checkout/assets"},
      {"checkout/dogweek", "checkout/assets"},
      {"bare/usr/games/dogweek", ""},
  };
  for (const auto& c : cases) {
    std::string found = FindAssetsNear(root / c.exe);
    EXPECT_EQ(found, *c.found ? (root / c.found).string() : "") << c.exe;
  }
  RunnerOptions given;
  given.assets = "/somewhere/else";
  EXPECT_EQ(FindAssets(given, nullptr), "/somewhere/else");
  fs::remove_all(root);
}

TEST(Runner, SnapshotsGoIntoAFolderMadeForThemAndAFailedOneFailsTheRun) {
  namespace fs = std::filesystem;
  fs::path dir = dw::test::TestTempDir() / ("dogweek-runner-snaps-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  std::string script = WriteTempFile("snap.script", "2 snapshot first\n3 probe\n");
  std::string out, err;
  fs::path nested = dir / "new" / "deeper";
  EXPECT_EQ(RunBinary({"--headless", "--scene", kLifecycle, "--frames", "3", "--script", script, "--snapshot-dir",
                       nested.string()},
                      out, err),
            0)
      << err;
  EXPECT_TRUE(fs::is_regular_file(nested / "first.png"));

  // A folder in the picture's place cannot be written over, whoever runs the test.
  fs::path blocked = dir / "blocked";
  fs::create_directories(blocked / "first.png");
  EXPECT_EQ(RunBinary({"--headless", "--scene", kLifecycle, "--frames", "3", "--script", script, "--snapshot-dir",
                       blocked.string()},
                      out, err),
            1);
  EXPECT_NE(err.find("snapshot '" + (blocked / "first.png").string() + "' could not be written"), std::string::npos)
      << err;
  EXPECT_TRUE(Probes(out).empty()) << "the run ends with the failed picture";
  fs::remove_all(dir);
}

TEST(Runner, AnUnwritableDataFolderIsReportedOnceAndPlayGoesOn) {
  // A folder that exists but takes no files, whoever runs the test (root included). A folder that
  // cannot be made at all is refused instead (see the bad runs).
  const std::string folder = "/proc/self/fdinfo";
  std::string out, err;
  EXPECT_EQ(RunBinary({"--headless", "--scene", "house", "--frames", "30", "--probe-every", "30", "--data-dir", folder},
                      out, err),
            0);
  // Comparing the whole error stream is what proves "once": a second report, or any other message,
  // would break the equality.
  EXPECT_EQ(err, "dogweek: cannot write to the data folder '" + folder + "'; playing on without saving progress\n");
  auto probes = Probes(out);
  // Thirty frames with a probe every thirty give a single probe, on the last frame, which shows
  // that play reached the end.
  ASSERT_EQ(probes.size(), 1u) << out;
  EXPECT_EQ(probes[0]["hud"], "READY");
}

TEST(Runner, ScriptProbeAndQuit) {
  std::string out, err;
  std::string script = WriteTempFile("probe.script", "2 probe\n4 quit\n6 probe\n");
  // The limit of 100 frames lies far behind the quit, so frame 6 would be reached and would add a
  // second probe if quit did nothing.
  ASSERT_EQ(RunBinary({"--headless", "--scene", kLifecycle, "--frames", "100", "--script", script}, out, err), 0);
  auto probes = Probes(out);
  ASSERT_EQ(probes.size(), 1u) << "quit at frame 4 ends the run";
  EXPECT_EQ(probes[0]["frame"], 2);
}

}  // namespace
}  // namespace dw::test
