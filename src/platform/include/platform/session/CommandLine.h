// The dogweek command line (desktop and headless share it). See docs/runner.md.
#pragma once
#include <cstdint>
#include <filesystem>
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
  std::string snapshotFile;  // --snapshot FILE.png: the frame that ends the run (refused in pipe mode)
  long frames = 600;
  bool framesGiven = false;
  float dt = 0.016666f;
  uint32_t seed = 1;
  long probeEvery = 0;
  int screenW = 1280, screenH = 720;
  bool screenGiven = false;
  std::string language;  // empty: the system's on the desktop and the page, English headless
  // The language above was not asked for by --lang but taken from the system; a choice the
  // player made on the options screen then wins over it.
  bool languageFromSystem = false;
  bool help = false;     // --help: print Help() to stdout and exit 0
  bool version = false;  // --version: print Version() to stdout and exit 0
};

// nullopt with `error` set for bad arguments (the caller exits with 2).
std::optional<RunnerOptions> ParseCommandLine(int argc, char** argv, std::string& error);
std::string Usage();
// What --help prints: what the game is, the usage, every option and the exit status (the man
// page is made from it).
std::string Help();
std::string Version();
// The assets folder: the option, else where an installed game keeps them beside its binary
// (../share/games/dogweek from /usr/games), else assets/ in a folder above the binary (a build
// folder in a checkout), else the source tree's.
std::string FindAssets(const RunnerOptions& o, const char* argv0);
// The first two of those steps for a binary at `exe`; empty when neither holds a build list.
std::string FindAssetsNear(const std::filesystem::path& exe);

}  // namespace dw
