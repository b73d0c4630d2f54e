/*
 * Reads the text of a score into its list of clip names, checking each line as it comes. The first
 * bad line, or one section too many, ends the reading with an error and an empty list, so a caller
 * finds either a playable score or a reason.
 */
#include "platform/AudioScore.h"

#include <cctype>

namespace dw {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool PlainClipName(std::string_view s) {
  // ".ogg" is itself four characters, so a name needs at least one more before it.
  if (s.size() <= 4 || !s.ends_with(".ogg") || s.front() == '.') return false;
  for (char ch : s)
    if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '-' && ch != '_' && ch != '.') return false;
  // Slashes already failed the character test; this also refuses double dots inside a name, such
  // as "a..ogg".
  return s.find("..") == std::string_view::npos;
}

}  // namespace

bool IsAudioScore(std::string_view clip) { return clip.ends_with(".score"); }

AudioScore ParseAudioScore(std::string_view text) {
  AudioScore score;
  if (text.size() > kMaxScoreBytes) {
    score.error = "score is larger than " + std::to_string(kMaxScoreBytes) + " bytes";
    return score;
  }
  int lineNo = 0;
  while (!text.empty()) {
    size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    ++lineNo;
    line = Trim(line);
    if (line.empty() || line.front() == '#') continue;
    if (!PlainClipName(line)) {
      score.sections.clear();
      score.error = "line " + std::to_string(lineNo) + ": not a clip name: " + std::string(line.substr(0, 60));
      return score;
    }
    // Tested before adding, so 256 sections pass and a 257th valid name fails the score.
    if (score.sections.size() == kMaxScoreSections) {
      score.sections.clear();
      score.error = "more than " + std::to_string(kMaxScoreSections) + " sections";
      return score;
    }
    score.sections.emplace_back(line);
  }
  if (score.sections.empty()) score.error = "no sections";
  return score;
}

}  // namespace dw
