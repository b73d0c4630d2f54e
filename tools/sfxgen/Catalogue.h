// Every clip the game ships, by file name, with the recipe that draws it. The game's scenes name
// these files (assets/templates/HudGroup.json); docs/components-audio.md lists what each is for.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Synth.h"

namespace sfx {

struct ClipSpec {
  std::string name;  // file name under assets/audio
  double seconds;
  bool loop;
  float peak;  // loudness of the loudest sample, 0..1: effects sit above music, music above ambience
  std::function<void(Canvas&)> draw;
  // Sections of one piece share a gain (> 0) instead of each being scaled to `peak`, so a quiet
  // section stays quiet beside a loud one, and they are left untouched at their ends: their notes
  // already end at silence, and a fade would dip the beat at every join.
  float gain = 0;
};

// A long piece of music made of short sections played one after another and round again; the
// game reads the order from NAME.score beside the sections, so a minute of music costs only the
// distinct sections.
struct Score {
  std::string name;                   // file name under assets/audio, ending in .score
  std::vector<std::string> sections;  // clip names, in playing order
};

const std::vector<ClipSpec>& Catalogue();
const std::vector<Score>& Scores();
std::string ScoreText(const Score& score);
std::vector<int16_t> Render(const ClipSpec& entry);

}  // namespace sfx
