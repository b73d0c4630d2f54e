// Feeds arbitrary bytes to the desktop's sound reader as a score and the clip files it names
// (Ogg Vorbis, decoded by the reader the page uses too),
// then plays what was accepted through the mixer, looping over its seams. The input is the
// score's text, then any number of files, each after a line "@@ NAME":
//
//   a.ogg
//   b.ogg
//   @@ a.ogg
//   OggS...vorbis...
//
// A refusal (a logged line, nothing played) is the expected answer to a broken score or clip;
// any sanitizer report, hang or memory blow-up is a fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "Parts.h"
#include "platform/Log.h"
#include "platform/sdl/ClipStore.h"
#include "platform/sdl/Mixer.h"

namespace {
namespace fs = std::filesystem;

fs::path g_dir;

// Writes the input's files into the clip folder; names that are not plain file names are skipped
// (the score's own check refuses them anyway).
std::vector<std::string> Provide(std::string_view in) {
  std::vector<std::string> names;
  fuzz::ForEachPart(in, [&](const std::string& part, std::string_view text) {
    std::string name = part.empty() ? "fuzz.score" : part;
    if (name.find('/') != std::string::npos || name == "." || name == "..") return;
    std::ofstream(g_dir / name, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    names.push_back(name);
  });
  return names;
}

void Play(const dw::Piece& piece) {
  if (!piece) return;
  dw::Mixer mixer;
  if (!mixer.Start(1, piece, true, 0.8f)) return;
  std::vector<int16_t> out(1500);
  for (int k = 0; k < 6; ++k) mixer.Mix(out.data(), static_cast<int>(out.size()));
  mixer.Release(1);
  for (int k = 0; k < 2; ++k) mixer.Mix(out.data(), static_cast<int>(out.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dw::Log::SetSink([](std::string_view) {});
  g_dir = fs::temp_directory_path() / ("dogweek-fuzz-audio-" + std::to_string(::getpid()));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::error_code ec;
  fs::remove_all(g_dir, ec);
  fs::create_directories(g_dir, ec);
  std::vector<std::string> names = Provide({reinterpret_cast<const char*>(data), size});
  dw::ClipStore store(g_dir.string());
  Play(store.Get("fuzz.score"));
  for (auto& name : names) Play(store.Get(name));
  return 0;
}
