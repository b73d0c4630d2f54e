#include "platform/sdl/ClipStore.h"

#include "platform/AudioScore.h"
#include "platform/FileRead.h"
#include "platform/Log.h"
#include "platform/sdl/WavFile.h"

namespace dw {
namespace {

// The sections a score may hold together, counted once each however often they are played; a
// score asking for more is refused rather than filling memory.
constexpr size_t kMaxScoreSamples = size_t{Mixer::kRate} * 240;

}  // namespace

Piece ClipStore::Get(const std::string& name) {
  auto it = pieces_.find(name);
  if (it != pieces_.end()) return it->second;
  std::string why;
  Piece piece;
  if (IsAudioScore(name)) {
    piece = ReadScore(name, why);
  } else {
    const Decoded& wav = Wav(name);
    piece = PieceOf(wav.samples);
    why = wav.why;
  }
  if (!piece) Log::Write("Audio: cannot load clip '" + name + "': " + why);
  pieces_[name] = piece;
  return piece;
}

const ClipStore::Decoded& ClipStore::Wav(const std::string& name) {
  auto it = wavs_.find(name);
  if (it != wavs_.end()) return it->second;
  Decoded d;
  d.samples = ReadWav(clipDir_ + "/" + name, d.why);
  return wavs_[name] = std::move(d);
}

Piece ClipStore::ReadScore(const std::string& name, std::string& why) {
  FileReadResult file = ReadBoundedFile(clipDir_ + "/" + name, kMaxScoreBytes);
  if (!file) {
    why = file.status == FileReadStatus::Missing ? "no such score" : "the score " + file.why;
    return nullptr;
  }
  AudioScore score =
      ParseAudioScore(std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
  if (!score.error.empty()) {
    why = score.error;
    return nullptr;
  }
  std::vector<Samples> sections;
  sections.reserve(score.sections.size());
  std::map<std::string, bool> held;  // distinct sections, and whether this score decoded it
  size_t heldSamples = 0;
  for (auto& section : score.sections) {
    bool fresh = !wavs_.contains(section);
    const Decoded& wav = Wav(section);
    if (wav.samples && held.emplace(section, fresh).second) heldSamples += wav.samples->size();
    if (!wav.samples || heldSamples > kMaxScoreSamples) {
      why =
          wav.samples ? "its sections last longer than four minutes together" : "section '" + section + "': " + wav.why;
      // A refused score keeps nothing it alone decoded.
      for (auto& [heldName, decodedHere] : held)
        if (decodedHere) wavs_.erase(heldName);
      return nullptr;
    }
    sections.push_back(wav.samples);
  }
  return std::make_shared<const std::vector<Samples>>(std::move(sections));
}

}  // namespace dw
