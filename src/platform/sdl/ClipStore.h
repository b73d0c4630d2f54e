// The desktop's sounds as the mixer plays them: each clip file (Ogg Vorbis, see ClipFile.h) under
// one folder decoded once and kept, and a score (NAME.score, see AudioScore.h) as the piece of
// its sections in order. A section repeated in the score is the same samples each time, so a
// tune holds only its distinct sections.
// Content may name a clip that is not there or is not a sound, or a score that cannot be played:
// that is logged once per name and the name plays nothing. What the clips decode to together is
// bounded: a clip that would take the store past kMaxHeldSamples is refused before it is decoded.
#pragma once
#include <map>
#include <string>

#include "platform/sdl/Mixer.h"

namespace dw {

class ClipStore {
 public:
  // Twenty minutes of sound at the mixer's rate, 53 MB.
  static constexpr size_t kMaxHeldSamples = size_t{Mixer::kRate} * 60 * 20;

  explicit ClipStore(std::string clipDir, size_t maxHeldSamples = kMaxHeldSamples)
      : clipDir_(std::move(clipDir)), maxHeld_(maxHeldSamples) {}

  // The clip (or score) `name` ready for Mixer::Start, or nullptr when it cannot be played.
  Piece Get(const std::string& name);
  // Samples held by the decoded clips.
  size_t Held() const { return held_; }

 private:
  struct Decoded {
    Samples samples;  // nullptr when the file could not be read
    std::string why;
  };
  const Decoded& Clip(const std::string& name);
  void Forget(const std::string& name);
  Piece ReadScore(const std::string& name, std::string& why);

  std::string clipDir_;
  size_t maxHeld_;
  size_t held_ = 0;
  std::map<std::string, Decoded> clips_;  // by file name: clips and sections share them
  std::map<std::string, Piece> pieces_;   // by the name played; nullptr remembers a failure
};

}  // namespace dw
