// sfxgen: writes every clip of the game as an Ogg Vorbis file (mono, 22050 Hz), and the scores
// that string music sections into pieces.
//   sfxgen OUTDIR     writes the clips into OUTDIR (scripts/sounds uses assets/audio)
//   sfxgen --list     prints the clip names
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "Catalogue.h"
#include "Ogg.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: sfxgen OUTDIR | --list\n";
    return 2;
  }
  std::string arg = argv[1];
  if (arg == "--list") {
    for (auto& entry : sfx::Catalogue()) std::cout << entry.name << "\n";
    for (auto& score : sfx::Scores()) std::cout << score.name << "\n";
    return 0;
  }
  std::filesystem::create_directories(arg);
  for (auto& entry : sfx::Catalogue()) {
    std::ofstream out(std::filesystem::path(arg) / entry.name, std::ios::binary);
    out << sfx::EncodeOgg(sfx::Render(entry), sfx::kRate, sfx::SerialFor(entry.name));
    if (!out) {
      std::cerr << "sfxgen: cannot write " << entry.name << "\n";
      return 1;
    }
  }
  for (auto& score : sfx::Scores()) {
    std::ofstream out(std::filesystem::path(arg) / score.name, std::ios::binary);
    out << sfx::ScoreText(score);
    if (!out) {
      std::cerr << "sfxgen: cannot write " << score.name << "\n";
      return 1;
    }
  }
  std::cout << "sfxgen: wrote " << sfx::Catalogue().size() << " clips to " << arg << "\n";
  return 0;
}
