// The desktop's sounds as the mixer plays them: each clip file under one folder decoded once and
// kept, and a score (NAME.score, see AudioScore.h) as the piece of its sections in order. A
// section repeated in the score is the same samples each time, so a tune holds only its distinct
// sections.
// Content may name a clip that is not there or is not a sound, or a score that cannot be played:
// that is logged once per name and the name plays nothing.
#pragma once
#include <map>
#include <string>

#include "platform/sdl/Mixer.h"

namespace dw {

class ClipStore {
 public:
  explicit ClipStore(std::string clipDir) : clipDir_(std::move(clipDir)) {}

  // The clip (or score) `name` ready for Mixer::Start, or nullptr when it cannot be played.
  Piece Get(const std::string& name);

 private:
  struct Decoded {
    Samples samples;  // nullptr when the file could not be read
    std::string why;
  };
  const Decoded& Wav(const std::string& name);
  Piece ReadScore(const std::string& name, std::string& why);

  std::string clipDir_;
  std::map<std::string, Decoded> wavs_;  // by file name: clips and sections share them
  std::map<std::string, Piece> pieces_;  // by the name played; nullptr remembers a failure
};

}  // namespace dw
