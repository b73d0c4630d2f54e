// A score strings short clips into one long piece: NAME.score under assets/audio lists clip
// names, one a line, played in order and round again (blank lines and lines from '#' are
// skipped). Content names the score where it would name a clip ("music-day.score"); the sound
// device plays the sections back to back without a gap (holding each distinct section once), and the recording backend
// just records the score's name.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace dw {

struct AudioScore {
  std::vector<std::string> sections;
  std::string error;  // empty when the score can be played
};

constexpr size_t kMaxScoreBytes = 64 * 1024;
constexpr size_t kMaxScoreSections = 256;

bool IsAudioScore(std::string_view clip);
// Reads a score's text. A section must be a plain clip file name (letters, digits, '-', '_', '.',
// ending in ".ogg"), so a score can reach nothing outside the clip folder.
AudioScore ParseAudioScore(std::string_view text);

}  // namespace dw
