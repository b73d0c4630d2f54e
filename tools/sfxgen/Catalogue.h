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
};

const std::vector<ClipSpec>& Catalogue();
std::vector<int16_t> Render(const ClipSpec& entry);

}  // namespace sfx
