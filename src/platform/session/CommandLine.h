// The dogweek command line (desktop and headless share it). See docs/runner.md.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace dw {

struct RunnerOptions {
  bool headless = false;
  std::string scene;    // empty: first scene of the build list
  std::string assets;   // empty: next to the binary, else the source tree
  std::string dataDir;  // empty: fresh temporary folder (headless) or the user's data folder (desktop)
  std::string script;
  std::string snapshotDir = ".";
  std::string snapshotFile;  // desktop: --snapshot FILE.png after --frames frames
  long frames = 600;
  bool framesGiven = false;
  float dt = 0.016666f;
  uint32_t seed = 1;
  long probeEvery = 0;
  int screenW = 1280, screenH = 720;
  bool screenGiven = false;
  bool help = false;  // --help: print Usage() to stdout and exit 0
};

// nullopt with `error` set for bad arguments (the caller exits with 2).
std::optional<RunnerOptions> ParseCommandLine(int argc, char** argv, std::string& error);
std::string Usage();
// The assets folder: the option, else assets/ next to the binary, else the source tree's.
std::string FindAssets(const RunnerOptions& o, const char* argv0);

}  // namespace dw
