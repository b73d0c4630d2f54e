// The runner's pipe mode: commands read live from stdin, probe lines when asked, and the exit
// status and message for a bad line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Fixture.h"

namespace dw::test {
namespace {

const std::string kLifecycle = std::string(DOGWEEK_TEST_SCENES) + "/lifecycle.json";

struct Piped {
  int status = -1;
  std::vector<nlohmann::json> probes;
  std::string err;
};

// `stdinFrom` and `extra` (arguments as the shell reads them) replace the input file when given.
Piped RunPiped(const std::string& input, const std::string& stdinFrom = "", const std::string& extra = "") {
  std::string in = stdinFrom.empty() ? WriteTempFile("pipe.in", input) : stdinFrom;
  std::string outFile = WriteTempFile("pipe.out", "");
  std::string errFile = WriteTempFile("pipe.err", "");
  std::string cmd = "'" DOGWEEK_BINARY "' --headless --pipe --scene '" + kLifecycle + "' " + extra + " <'" + in +
                    "' >'" + outFile + "' 2>'" + errFile + "'";
  int status = std::system(cmd.c_str());
  Piped r;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream out(outFile);
  for (std::string l; std::getline(out, l);)
    if (l.rfind("PROBE ", 0) == 0) r.probes.push_back(nlohmann::json::parse(l.substr(6)));
  std::ifstream e(errFile);
  std::stringstream ss;
  ss << e.rdbuf();
  r.err = ss.str();
  return r;
}

TEST(PipeRunner, StepsFramesAndProbesWhenAsked) {
  // The scene asks for the next one at frame 8: a probe after 9 frames sees it.
  Piped r = RunPiped("# a bot's first look\n\nstep 5\nprobe\nprobe\nstep 4   # on past the load\nprobe\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.probes.size(), 3u);
  EXPECT_EQ(r.probes[0]["frame"], 5);
  EXPECT_EQ(r.probes[1]["frame"], 5) << "a probe plays no frame";
  EXPECT_EQ(r.probes[2]["frame"], 9);
  EXPECT_EQ(r.probes[0]["scene"], "lifecycle");
  EXPECT_EQ(r.probes[2]["scene"], "lifecycle_next");
}

TEST(PipeRunner, QuitAndTheEndOfInputEndTheRun) {
  Piped quit = RunPiped("step 1\nquit\nstep 1\nprobe\n");
  EXPECT_EQ(quit.status, 0) << quit.err;
  EXPECT_TRUE(quit.probes.empty()) << "nothing after quit is read";
  Piped eof = RunPiped("step 2\nprobe");  // no newline at the end, no quit
  EXPECT_EQ(eof.status, 0) << eof.err;
  EXPECT_EQ(eof.probes.size(), 1u);
}

TEST(PipeRunner, ABadLineEndsTheRunNamingIt) {
  struct Case {
    std::string line;
    std::string says;
  };
  const std::string longLine = "jump " + std::string(4 << 20, '7');
  // Pictures go into a folder of their own; a refused name would have written beside it or above.
  const std::filesystem::path snaps = TestTempDir("pipe-snapshots");
  const std::string inside = (snaps / "inside").string();
  const Case cases[] = {
      {"step 0", "step needs a frame count"},
      {"step -3", "step needs a frame count"},
      {"step 2x", "step needs a frame count"},
      {"step", "step needs a frame count"},
      {"step 1 2", "step needs a frame count"},
      {"step 99999999999", "step needs a frame count"},  // more frames than any bot needs: refused, not spun
      {"snapshot", "snapshot takes a name"},
      {"snapshot a b", "snapshot takes a name"},
      // The picture goes into --snapshot-dir, as a script's does, and nowhere else.
      {"snapshot ../escaped", "snapshot name must be a plain file name"},
      {"snapshot " + (snaps / "absolute").string(), "snapshot name must be a plain file name"},
      {"snapshot sub/escaped", "snapshot name must be a plain file name"},
      {"probe now", "probe takes no arguments"},
      {"tap 1", "tap takes X Y"},
      {"jump 3 4", "unknown command 'jump'"},
      // Quoted with its control bytes written out: nothing raw reaches the bot's terminal.
      {"jump\x1b[2J\x07", "unknown command 'jump\\x1b[2J\\x07'"},
      // Refused at the cap, quoted only by its start.
      {longLine, "pipe:2: line longer than 4096 bytes, refused: 'jump " + std::string(35, '7') + "...'"},
  };
  for (const Case& c : cases) {
    const std::string shown = c.line.substr(0, 40);
    Piped r = RunPiped("step 1\n" + c.line + "\nprobe\n", "", "--snapshot-dir '" + inside + "'");
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_NE(r.err.find("pipe:2: "), std::string::npos) << shown << ": " << r.err.substr(0, 200);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << shown << ": " << r.err.substr(0, 200);
    EXPECT_LT(r.err.size(), 200u) << shown;
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << shown;
    EXPECT_TRUE(r.probes.empty()) << shown;
  }
  for (const auto& escaped : {snaps / "escaped.png", snaps / "absolute.png", snaps / "inside/sub/escaped.png"})
    EXPECT_FALSE(std::filesystem::exists(escaped)) << escaped;
}

// Input that is not a stream of lines ends the run at once with a message: an endless line (all
// NUL bytes, no line break) is refused at the cap rather than read for ever.
TEST(PipeRunner, InputThatIsNotLinesEndsTheRunWithAMessage) {
  struct Case {
    const char* name;
    std::string stdinFrom;
    std::string extra;
    const char* says;
  };
  const Case cases[] = {
      {"a folder", TestTempDir("pipe-folder").string(), "",
       "dogweek: pipe: standard input is a folder, not a stream of commands"},
      {"an endless line", "/dev/zero", "", "pipe:1: line longer than 4096 bytes, refused: '\\x00\\x00"},
      {"a picture asked for at the end", "", "--snapshot end.png", "--snapshot is not taken in pipe mode"},
  };
  for (const Case& c : cases) {
    Piped r = RunPiped("step 1\n", c.stdinFrom, c.extra);
    EXPECT_EQ(r.status, 2) << c.name;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << ": " << r.err.substr(0, 200);
    EXPECT_LT(r.err.size(), 300u) << c.name;
  }
}

}  // namespace
}  // namespace dw::test
