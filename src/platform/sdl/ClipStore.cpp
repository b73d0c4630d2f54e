/*
 * Turns a name into a playable piece, one clip or a score's sections in order, and remembers the
 * outcome. Get() looks in pieces_ first, then goes through Clip() or ReadScore(); both share
 * clips_, so a section already decoded is reused. Clip() adds to held_ and Forget() subtracts from
 * it. Nothing here locks, so calls must not overlap.
 */
#include "platform/sdl/ClipStore.h"

#include <algorithm>

#include "platform/AudioScore.h"
#include "platform/ClipFile.h"
#include "platform/FileRead.h"
#include "platform/Log.h"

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
    const Decoded& clip = Clip(name);
    piece = PieceOf(clip.samples);
    why = clip.why;
  }
  if (!piece) Log::Write("Audio: cannot load clip '" + name + "': " + why);
  pieces_[name] = piece;
  return piece;
}

const ClipStore::Decoded& ClipStore::Clip(const std::string& name) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  // The entry exists before the file is read, so each early return leaves null samples with a
  // reason, and a later ask gets that back without reading the file again.
  Decoded& d = clips_[name];
  FileReadResult file = ReadBoundedFile(clipDir_ + "/" + name, kMaxClipFileBytes);
  if (!file) {
    d.why = file.why;
    return d;
  }
  ClipHeader header;
  if (!ReadClipHeader(file.bytes.data(), file.bytes.size(), header, d.why)) return d;
  if (header.rate != Mixer::kRate) {
    d.why =
        "is at " + std::to_string(header.rate) + " Hz; the game's clips are at " + std::to_string(Mixer::kRate) + " Hz";
    return d;
  }
  // This subtraction would wrap if held_ passed maxHeld_, so DecodeClip gets the room as a limit
  // too.
  size_t room = maxHeld_ - held_;
  if (header.samples > room) {
    d.why = "decodes to " + std::to_string(header.samples) + " samples, more than the " + std::to_string(room) +
            " left of the sounds' memory";
    return d;
  }
  DecodedClip clip;
  if (!DecodeClip(file.bytes.data(), file.bytes.size(), std::min(room, kMaxClipSamples), clip, d.why)) return d;
  held_ += clip.samples.size();
  d.samples = std::make_shared<const std::vector<int16_t>>(std::move(clip.samples));
  return d;
}

// Ends any reference Clip() returned for this name.
void ClipStore::Forget(const std::string& name) {
  auto it = clips_.find(name);
  if (it == clips_.end()) return;
  if (it->second.samples) held_ -= it->second.samples->size();
  clips_.erase(it);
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
    // Asked before Clip(), which adds an entry even when it fails.
    bool fresh = !clips_.contains(section);
    const Decoded& part = Clip(section);
    // Only a section's first appearance counts: A, B, A with 100 and 50 samples makes 150. The
    // second A is no longer fresh, but emplace keeps the first flag.
    if (part.samples && held.emplace(section, fresh).second) heldSamples += part.samples->size();
    // The reason is built before the loop below, which may erase the entry that part refers to.
    if (!part.samples || heldSamples > kMaxScoreSamples) {
      why = part.samples ? "its sections last longer than four minutes together"
                         : "section '" + section + "': " + part.why;
      // A refused score keeps nothing it alone decoded.
      for (auto& [heldName, decodedHere] : held)
        if (decodedHere) Forget(heldName);
      return nullptr;
    }
    sections.push_back(part.samples);
  }
  return std::make_shared<const std::vector<Samples>>(std::move(sections));
}

}  // namespace dw
