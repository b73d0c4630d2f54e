// sfxgen: writes every clip of the game as a WAV file (mono, 22050 Hz, 16-bit).
//   sfxgen OUTDIR     writes the clips into OUTDIR (scripts/sounds uses assets/audio)
//   sfxgen --list     prints the clip names
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "Catalogue.h"
#include "Wav.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: sfxgen OUTDIR | --list\n";
    return 2;
  }
  std::string arg = argv[1];
  if (arg == "--list") {
    for (auto& spec : sfx::Catalogue()) std::cout << spec.name << "\n";
    return 0;
  }
  std::filesystem::create_directories(arg);
  for (auto& spec : sfx::Catalogue()) {
    std::ofstream out(std::filesystem::path(arg) / spec.name, std::ios::binary);
    out << sfx::EncodeWav(sfx::Render(spec), sfx::kRate);
    if (!out) {
      std::cerr << "sfxgen: cannot write " << spec.name << "\n";
      return 1;
    }
  }
  std::cout << "sfxgen: wrote " << sfx::Catalogue().size() << " clips to " << arg << "\n";
  return 0;
}
