// The runner's pipe mode: commands read live from stdin, probe lines when asked, and the exit
// status and message for a bad line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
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

Piped RunPiped(const std::string& input) {
  std::string in = WriteTempFile("pipe.in", input);
  std::string outFile = WriteTempFile("pipe.out", "");
  std::string errFile = WriteTempFile("pipe.err", "");
  std::string cmd = "'" DOGWEEK_BINARY "' --headless --pipe --scene '" + kLifecycle + "' <'" + in + "' >'" + outFile +
                    "' 2>'" + errFile + "'";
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
    const char* line;
    const char* says;
  };
  const Case cases[] = {
      {"step 0", "step needs a frame count"},
      {"step -3", "step needs a frame count"},
      {"step 2x", "step needs a frame count"},
      {"step", "step needs a frame count"},
      {"step 99999999999", "step needs a frame count"},  // more frames than any bot needs: refused, not spun
      {"snapshot", "snapshot needs a name"},
      {"tap 1", "pipe:2"},
      {"jump 3 4", "pipe:2"},
  };
  for (const Case& c : cases) {
    Piped r = RunPiped(std::string("step 1\n") + c.line + "\nprobe\n");
    EXPECT_EQ(r.status, 2) << c.line;
    EXPECT_NE(r.err.find("pipe:2"), std::string::npos) << c.line << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.line << ": " << r.err;
    EXPECT_TRUE(r.probes.empty()) << c.line;
  }
}

}  // namespace
}  // namespace dw::test
